/*
 * Learns a filter's parameter dialog by opening it, pressing its page buttons and comparing what
 * is visible after each press. LiveDialog::read gathers snapshots inside withDialogOpen, then
 * works out pages, captions and starting values from the copies once the dialog is cancelled. The
 * lookups that follow use this stored reading and never touch the dialog again.
 */
#include "session/live_dialog.h"

#include <cstring>
#include <optional>

#include "adm/dialog_manager.h"
#include "platform/text_number.h"
#include "session/dialog_probe.h"
#include "session/plugin_session.h"

namespace sl::host {

namespace {

// A track procedure marks a drag-adjust button, so a picture button counts as a page button only
// with a notify procedure and no track procedure.
bool isPageButton(const ItemSnapshot& item) {
    return !item.managerOwned && item.kind == ItemKind::PicturePushButton &&
           item.notifyProc != nullptr && item.trackProc == nullptr;
}

// The dialog as it opened and after each page button was pressed.
struct Reading {
    std::vector<int32_t> buttons;
    // pages[k] belongs to buttons[k]; after a refused press this list is the shorter one.
    std::vector<DialogSnapshot> pages;  // one per button pressed, in order
    std::string refused;                // why a press failed, if one did
};

// Presses every page button of the freshly opened dialog, keeping what each page shows.
void turnPages(DialogManager& manager, Reading& reading) {
    Dialog* dialog = manager.currentDialog();
    if (dialog == nullptr) return;
    // The ids are collected before the first press, so the page numbers follow the item order of
    // the dialog as it opened.
    for (const ItemSnapshot& item : dialog->snapshot().items)
        if (isPageButton(item)) reading.buttons.push_back(item.id);
    for (int32_t id : reading.buttons) {
        // Looked up by id for each press; an item that is no longer there counts as a refused
        // press and ends the run.
        Item* button = dialog->item(id);
        const SLErr err = button != nullptr ? manager.userClick(*button) : SL_ERR_NOT_FOUND;
        if (err != 0) {
            reading.refused =
                "pressing page button " + std::to_string(id) + " answered " + codeText(err);
            return;
        }
        reading.pages.push_back(dialog->snapshot());
    }
}

}  // namespace

SessionResult<LiveDialog> LiveDialog::read(Host& host, SLFilterHandle filter) {
    HeadlessFrontEnd& frontEnd = host.dialogs().headless();
    Reading reading;
    // The dialog as it opened: the front end need not keep a transcript for this.
    std::optional<DialogSnapshot> opened;
    // Only copies leave the callback, because the dialog is cancelled before withDialogOpen
    // returns.
    const auto status = withDialogOpen(host, filter, [&](DialogManager& manager, Dialog& dialog) {
        opened = dialog.snapshot();
        turnPages(manager, reading);
    });
    SL_PROPAGATE(status);
    if (!opened) return hostFailure("the plug-in opened no parameter dialog");
    if (frontEnd.scriptError())
        return hostFailure("the dialog refused the probe: " + frontEnd.scriptError()->message());
    if (!reading.refused.empty())
        return hostFailure("the dialog refused the probe: " + reading.refused);

    LiveDialog live;
    live.opened_ = std::move(*opened);
    // An item every page shows belongs to all pages; one that a single page shows, to it.
    const std::vector<int32_t>& buttons = reading.buttons;
    for (const ItemSnapshot& item : live.opened_.items) {
        if (item.managerOwned) continue;
        std::vector<int> shownOn;
        for (size_t k = 0; k < buttons.size() && k < reading.pages.size(); ++k) {
            const ItemSnapshot* now = reading.pages[k].item(item.id);
            if (now != nullptr && now->visible) shownOn.push_back(static_cast<int>(k) + 1);
        }
        // With three buttons, an item visible after all three presses gets kAllPages, one visible
        // only after the second gets 2, and one visible after the first two gets 1. With a single
        // button, a visible item gets 1.
        int page = kNoPage;
        if (!shownOn.empty())
            page = shownOn.size() == buttons.size() && buttons.size() > 1 ? kAllPages
                                                                          : shownOn.front();
        live.pageOf_.emplace_back(item.id, page);
    }
    // The caption is the visible bold static text; if a page shows several, the last one wins, and
    // with none it stays empty.
    for (size_t k = 0; k < buttons.size(); ++k) {
        DialogPage page{buttons[k], {}};
        if (k < reading.pages.size())
            for (const ItemSnapshot& item : reading.pages[k].items)
                if (item.kind == ItemKind::TextStatic && item.font == SL_FONT_DIALOG_BOLD &&
                    item.visible)
                    page.caption = item.text;
        live.pages_.push_back(page);
    }

    const auto bytes = host.parameters(filter);
    // The bytes are copied straight into FilterParams, so the size must match exactly.
    if (!bytes || bytes->size() != sizeof(FilterParams))
        return hostFailure("the plug-in left no parameter record after its dialog");
    std::memcpy(&live.defaults_, bytes->data(), sizeof(FilterParams));
    // The dialog's own bookkeeping words are not part of what a user starts from.
    live.defaults_.previewArtPresent = 0;
    live.defaults_.finalRun = 0;
    return live;
}

// Items owned by the manager were not recorded, so they answer kNoPage just like items no page
// shows.
int LiveDialog::pageOf(int32_t id) const {
    for (const auto& [item, page] : pageOf_)
        if (item == id) return page;
    return kNoPage;
}

const ParamField* LiveDialog::fieldOf(int32_t id) const {
    // An entry in the field table is not enough: the dialog must really have the item.
    if (item(id) == nullptr) return nullptr;
    for (const auto& field : paramFields())
        if (field.item == id) return &field;
    return nullptr;
}

// Both captions are folded before comparing. The first match in item order wins, and 0 means none.
int32_t LiveDialog::buttonNamed(std::string_view caption) const {
    for (const ItemSnapshot& item : opened_.items)
        if (!item.managerOwned && isPushButton(item.kind) &&
            foldForMatch(item.text) == foldForMatch(caption))
            return item.id;
    return 0;
}

// Names come before ids: "6" is tried as an entry's name first, and only then as the id 6. The
// result points into popup.entries, so it lives no longer than the popup.
const EntrySnapshot* LiveDialog::findEntry(const ItemSnapshot& popup, std::string_view text) {
    if (const int32_t position = entryNamed(popup.entries, text); position >= 0)
        return &popup.entries[static_cast<size_t>(position)];
    if (const auto id = parseInt32(trimBlanks(text)))
        for (const auto& entry : popup.entries)
            if (entry.id == *id) return &entry;
    return nullptr;
}

std::string LiveDialog::entryList(const ItemSnapshot& popup) {
    // The qualifier is needed, since the bare name would find this member function instead.
    return host::entryList(popup.entries);
}

std::string LiveDialog::rangeText(const ItemSnapshot& item, bool integer) {
    auto number = [integer](double v) {
        // The cast drops any fraction, so bounds of 0 and 99.5 read "0 .. 99".
        if (integer) return std::to_string(static_cast<long long>(v));
        return formatReal(static_cast<float>(v));
    };
    return number(item.minimum) + " .. " + number(item.maximum);
}

}  // namespace sl::host
