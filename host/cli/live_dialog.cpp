/*
 * Learns a plug-in's parameter dialog by running it in a headless session with scripts that press
 * buttons and then cancel. A first run gives the dialog as it opens; a second presses the page
 * buttons in turn and records which items are visible after each press. From these the probe
 * builds the map from items to pages, the page captions and a copy of the parameter record as
 * defaults. The lookups afterwards read only this stored data, so they work after the session has
 * been shut down.
 */
#include "live_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>

#include "adm/dialog_manager.h"
#include "cli_error.h"
#include "io/text_number.h"

namespace sl::cli {

using host::DialogScript;
using host::ItemKind;
using host::ItemSnapshot;
using host::ScriptAction;
using host::ShownEvent;

// Both sides of a comparison have to go through this, as it drops outer blanks and case. The cast
// to unsigned char is needed because tolower is undefined for negative char values.
std::string foldForMatch(std::string_view text) {
    std::string out(host::io::trimBlanks(text));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The scripted dialog of the last Get Parameters, or null when the plug-in opened none.
const ShownEvent* scriptedDialog(const std::vector<ShownEvent>& transcript) {
    // Searched from the end, so that the latest scripted dialog is found; dialogs the script did
    // not drive are skipped.
    for (auto it = transcript.rbegin(); it != transcript.rend(); ++it)
        if (it->kind == ShownEvent::Kind::Dialog && it->scripted) return &*it;
    return nullptr;
}

// Runs Get Parameters once under the script. The result refers into the front end's transcript,
// which the next run clears, so a caller must copy what it wants to keep before probing again.
const ShownEvent& runProbe(Session& session, DialogScript script, bool recordSteps) {
    auto& frontEnd = session.headless();
    frontEnd.clearTranscript();
    frontEnd.setRecordSteps(recordSteps);
    frontEnd.setScript(std::move(script));
    const SLErr err = session.host().getParameters(session.filter());
    // Switched off before the checks below, so that recording does not stay on when one of them
    // throws.
    frontEnd.setRecordSteps(false);
    const ShownEvent* dialog = scriptedDialog(frontEnd.transcript());
    // The probing scripts end in cancel, so a cancelled answer is the expected one and not a
    // failure.
    if (err != 0 && err != SL_ERR_CANCELLED) {
        session.printShown(std::cerr);
        throw HostFailure("the plug-in's Get Parameters answered " + codeText(err));
    }
    if (dialog == nullptr) throw HostFailure("the plug-in opened no parameter dialog");
    if (frontEnd.scriptError())
        throw HostFailure("the dialog refused the probe: " + frontEnd.scriptError()->message());
    return *dialog;
}

// Page buttons are recognised by their make-up, not by name: a picture button that notifies on a
// press but has no tracking procedure.
bool isPageButton(const ItemSnapshot& item) {
    return !item.managerOwned && item.kind == ItemKind::PicturePushButton &&
           item.notifyProc != nullptr && item.trackProc == nullptr;
}

}  // namespace

LiveDialog LiveDialog::probe(const std::string& pluginPath, const DocumentSetup& setup) {
    LiveDialog live;
    Session session(pluginPath);
    setup.applyTo(session.document());

    // The opened state is copied out at once, as the second run clears the transcript it lies in.
    live.opened_ = runProbe(session, DialogScript{{ScriptAction::cancel()}}, false).opened;

    std::vector<int32_t> buttons;
    for (const ItemSnapshot& item : live.opened_.items)
        if (isPageButton(item)) buttons.push_back(item.id);
    DialogScript turnPages;
    // One press per button in item order, so step k of the recording shows the page of button k;
    // pages are numbered k + 1.
    for (int32_t id : buttons) turnPages.actions.push_back(ScriptAction::press(id));
    turnPages.actions.push_back(ScriptAction::cancel());
    const ShownEvent& paged = runProbe(session, std::move(turnPages), true);

    // An item every page shows belongs to all pages; one that a single page shows, to it.
    for (const ItemSnapshot& item : live.opened_.items) {
        if (item.managerOwned) continue;
        std::vector<int> shownOn;
        // Bounded by the recorded steps as well, since there may be fewer of them than buttons.
        for (size_t k = 0; k < buttons.size() && k < paged.steps.size(); ++k) {
            const ItemSnapshot* now = paged.steps[k].item(item.id);
            if (now != nullptr && now->visible) shownOn.push_back(static_cast<int>(k) + 1);
        }
        int page = kNoPage;
        // With three buttons, an item visible after all three presses gets kAllPages, one visible
        // only after the second gets page 2, and one visible after the first two gets page 1, the
        // first that shows it. With a single button the items it shows belong to page 1, not to
        // all pages.
        if (!shownOn.empty())
            page = shownOn.size() == buttons.size() && buttons.size() > 1 ? kAllPages
                                                                          : shownOn.front();
        live.pageOf_.emplace_back(item.id, page);
    }
    for (size_t k = 0; k < buttons.size(); ++k) {
        DialogPage page{buttons[k], {}};
        // The caption is the visible bold static text of that step; if there are several the last
        // one wins, and without one the caption stays empty.
        if (k < paged.steps.size())
            for (const ItemSnapshot& item : paged.steps[k].items)
                if (item.kind == ItemKind::TextStatic && item.font == SL_FONT_DIALOG_BOLD &&
                    item.visible)
                    page.caption = item.text;
        live.pages_.push_back(page);
    }

    const auto bytes = session.host().parameters(session.filter());
    // The size must equal the record's exactly, because the copy below takes that many bytes
    // unchecked.
    if (!bytes || bytes->size() != sizeof(FilterParams))
        throw HostFailure("the plug-in left no parameter record after its dialog");
    std::memcpy(&live.defaults_, bytes->data(), sizeof(FilterParams));
    // The dialog's own bookkeeping words are not part of what a user starts from.
    live.defaults_.previewArtPresent = 0;
    live.defaults_.finalRun = 0;
    session.shutdown();
    return live;
}

int LiveDialog::pageOf(int32_t id) const {
    for (const auto& [item, page] : pageOf_)
        if (item == id) return page;
    return kNoPage;
}

const host::io::ParamField* LiveDialog::fieldOf(int32_t id) const {
    // A field whose item this dialog does not contain counts as not found, even if the field table
    // lists that id.
    if (item(id) == nullptr) return nullptr;
    for (const auto& field : host::io::paramFields())
        if (field.item == id) return &field;
    return nullptr;
}

// The first push button whose folded caption matches is taken; 0 means that there is none.
int32_t LiveDialog::buttonNamed(std::string_view caption) const {
    for (const ItemSnapshot& item : opened_.items)
        if (!item.managerOwned && host::isPushButton(item.kind) &&
            foldForMatch(item.text) == foldForMatch(caption))
            return item.id;
    return 0;
}

// Text is tried before the number, so an entry reading "3" wins over the entry with id 3. The
// result points into popup and is valid only as long as popup is.
const host::EntrySnapshot* LiveDialog::findEntry(const ItemSnapshot& popup, std::string_view text) {
    const std::string wanted = foldForMatch(text);
    for (const auto& entry : popup.entries)
        if (foldForMatch(entry.text) == wanted) return &entry;
    if (const auto id = host::io::parseInt32(host::io::trimBlanks(text)))
        for (const auto& entry : popup.entries)
            if (entry.id == *id) return &entry;
    return nullptr;
}

std::string LiveDialog::entryList(const ItemSnapshot& popup) {
    std::string out;
    for (const auto& entry : popup.entries) {
        if (!out.empty()) out += ", ";
        out += std::to_string(entry.id) + " '" + entry.text + "'";
    }
    return out;
}

std::string LiveDialog::rangeText(const ItemSnapshot& item, bool integer) {
    auto number = [integer](double v) {
        // The cast drops the decimals that to_string would print for a double: limits 1 and 120
        // give "1 .. 120".
        if (integer) return std::to_string(static_cast<long long>(v));
        return host::io::formatReal(static_cast<float>(v));
    };
    return number(item.minimum) + " .. " + number(item.maximum);
}

}  // namespace sl::cli
