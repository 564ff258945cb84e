// `stormlace fields`: every record field a dialog item edits, read from the live dialog: name,
// item number, page, and the item's range, list entries or check box; then every push button
// with its item number and what it does.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>

#include "cli_error.h"
#include "core/field_notes.h"
#include "core/param_fields.h"
#include "platform/text_number.h"
#include "commands.h"
#include "option_values.h"
#include "session.h"
#include "session/dialog_probe.h"
#include "session/live_dialog.h"

namespace sl::cli {

namespace {

using host::LiveDialog;

// The two special answers of pageOf are sorted out before the number is used. Pages count from one
// and the vector from zero, so page 2 takes its caption from pages[1]; with an empty caption or a
// number outside the list the text is just "page 2".
std::string pageText(const LiveDialog& dialog, int32_t item) {
    const int page = dialog.pageOf(item);
    if (page == LiveDialog::kAllPages) return "all pages";
    if (page == LiveDialog::kNoPage) return "no page";
    std::string text = "page " + std::to_string(page);
    const auto& pages = dialog.pages();
    if (page >= 1 && static_cast<size_t>(page) <= pages.size() &&
        !pages[static_cast<size_t>(page) - 1].caption.empty())
        text += " " + pages[static_cast<size_t>(page) - 1].caption;
    return text;
}

std::string whatItHolds(const host::ItemSnapshot& item, const host::ParamField& field) {
    switch (item.kind) {
        case host::ItemKind::PopupList: return "list: " + LiveDialog::entryList(item);
        case host::ItemKind::TextCheckBox: return "check box \"" + item.text + "\"";
        // Whether a spin edit holds whole numbers is decided by the record field it edits, not by
        // the item; each field type other than Real is shown as integer.
        case host::ItemKind::SpinEdit: {
            const bool integer = field.type != host::FieldType::Real;
            return std::string(integer ? "integer " : "real ") +
                   LiveDialog::rangeText(item, integer);
        }
        default: return host::itemTypeName(item.kind);
    }
}

// An item that edits no field still gets a usable name, such as "item 12".
std::string fieldOfItem(const LiveDialog& dialog, int32_t item) {
    const host::ParamField* field = dialog.fieldOf(item);
    return field != nullptr ? std::string(field->name) : "item " + std::to_string(item);
}

void printButton(const std::string& name, int32_t item, const std::string& page,
                 const std::string& does) {
    // setw holds for the next output only, so each column sets its width again, while std::left
    // stays in force. A name longer than 24 characters is not cut; it pushes the rest of the line
    // to the right.
    std::cout << std::left << std::setw(24) << name << " item " << std::setw(4) << item << ' '
              << std::setw(16) << page << does << '\n';
}

// Every push button with its item number and what pressing it does: the dialog's own buttons
// by caption, the page buttons by their pages, the drag-adjust buttons by the field a drag
// sets (tried in the live dialog), and the dialog manager's accept button.
void printButtons(Session& session, const LiveDialog& dialog) {
    // Asked for before the heading is written, so a failure throws without leaving a heading that
    // has no buttons below it. Each pair holds the drag button's item number and the item the drag
    // sets, or 0 when there is none.
    const auto drags = orThrow(host::dragTargets(session.host(), session.filter()));
    std::cout << "\npush buttons:\n";
    for (const host::ItemSnapshot& item : dialog.snapshot().items) {
        if (!host::isPushButton(item.kind)) continue;
        if (item.managerOwned) {
            printButton(item.text, item.id, "all pages",
                        "the dialog manager's accept button: ends the dialog like \"accept\"");
            continue;
        }
        const std::string page = pageText(dialog, item.id);
        const std::string caption = host::foldForMatch(item.text);
        // The first branch that fits describes the button, so the order counts: cancel by its item
        // number whatever its caption, then the two known captions, then the page buttons, then
        // the drag buttons. What is left over is listed as a plain push button.
        if (item.id == SL_ITEM_CANCEL) {
            printButton(item.text, item.id, page, "cancels the dialog, like --cancel");
        } else if (caption == "tumble") {
            printButton(item.text, item.id, page, "random settings to start from (--tumble)");
        } else if (caption == "shuffle") {
            printButton(item.text, item.id, page,
                        "draws the preview again with new random numbers (--shuffle)");
        } else if (const auto& pages = dialog.pages();
                   std::any_of(pages.begin(), pages.end(),
                               [&](const host::DialogPage& p) { return p.button == item.id; })) {
            // The loop writes a line for each page this button opens, counting from one: k = 1
            // gives "page 2" and "dialogPage=2".
            for (size_t k = 0; k < pages.size(); ++k)
                if (pages[k].button == item.id)
                    printButton("page " + std::to_string(k + 1), item.id, page,
                                "shows page " + std::to_string(k + 1) + " " + pages[k].caption +
                                    " (dialogPage=" + std::to_string(k + 1) + ")");
        } else if (const auto drag =
                       std::find_if(drags.begin(), drags.end(),
                                    [&](const auto& d) { return d.first == item.id; });
                   drag != drags.end()) {
            // An empty field stands for "no target", and the button is then named by its own
            // number, such as "drag 31". With a target that edits no field, fieldOfItem supplies
            // "item 12" and the name becomes "drag item 12".
            const std::string field = drag->second != 0 ? fieldOfItem(dialog, drag->second) : "";
            printButton("drag " + (field.empty() ? std::to_string(item.id) : field), item.id, page,
                        field.empty() ? std::string("drag-adjust button")
                                      : "drag over the document to set " + field + " (item " +
                                            std::to_string(drag->second) + ")");
        } else {
            // A button without a caption is listed as "button", so the name column isn't blank.
            printButton(item.text.empty() ? "button" : item.text, item.id, page, "push button");
        }
    }
}

// The default (from the plug-in's own fresh record), the unit and the meaning, on a line of
// their own below the field: "default 70 (points): x step from a line's start to its end".
void printNote(const host::ParamField& field, const FilterParams& defaults,
               const host::ItemSnapshot& item) {
    // The value stays text from here on, which is why the check box is compared with "0" and entry
    // ids are converted before comparing.
    std::string value = host::fieldText(defaults, field);
    if (item.kind == host::ItemKind::TextCheckBox) value = value == "0" ? "off" : "on";
    // A default of 3 becomes "3 'Lines'" when entry 3 has that text. After that the value no
    // longer equals a bare number, so a second entry with the same id adds nothing; an id that
    // isn't in the list leaves the number alone.
    if (item.kind == host::ItemKind::PopupList)
        for (const auto& entry : item.entries)
            if (std::to_string(entry.id) == value)
                value += " '" + std::string(host::trimBlanks(entry.text)) + "'";
    std::string line = "default " + value;
    // A field without a note ends its line after the default value.
    if (const host::FieldNote* note = host::fieldNote(field.name)) {
        // The unit "entry" is dropped like an empty one, so a list reads "default 3 'Lines': ..."
        // with no "(entry)" in between.
        if (!note->unit.empty() && note->unit != "entry")
            line += " (" + std::string(note->unit) + ")";
        line += ": " + std::string(note->meaning);
    }
    // 25 blanks are the name column of 24 and the space after it, which puts the note under the
    // word "item" of the line above.
    std::cout << std::string(25, ' ') << line << '\n';
}

void runFields(const std::string& pluginOption, const std::string& swatches,
               const std::string& input) {
    DocumentSetup setup;
    // Both files are read before the session exists, so an unreadable one is reported without
    // loading the plug-in.
    if (!input.empty()) setup.input = readInputDocument(input);
    if (!swatches.empty()) setup.palette = readPalette(swatches);
    Session session(resolvePluginPath(pluginOption));
    // Must come before readDialog: the dialog is read on this document, and the range of the
    // swatch fields follows the palette set here.
    setup.applyTo(session.document());
    const LiveDialog dialog = session.readDialog();
    // The list follows the order of the dialog's items, not that of the record, so a field no item
    // edits is absent. Items the dialog manager owns are treated as having no field; printButtons
    // covers those that are push buttons.
    for (const host::ItemSnapshot& item : dialog.snapshot().items) {
        const host::ParamField* field = item.managerOwned ? nullptr : dialog.fieldOf(item.id);
        if (field == nullptr) continue;
        std::cout << std::left << std::setw(24) << field->name << " item " << std::setw(4)
                  << item.id << ' ' << std::setw(16) << pageText(dialog, item.id)
                  << whatItHolds(item, *field) << '\n';
        printNote(*field, dialog.defaults(), item);
    }
    // dialogPage is described through its page buttons instead of one item, so its lines are put
    // together here. Three pages on buttons 20, 21 and 22 give "page buttons 20 21 22, integer 1
    // .. 3"; a dialog without pages leaves the entry out.
    if (!dialog.pages().empty()) {
        std::cout << std::left << std::setw(24) << "dialogPage"
                  << " page buttons";
        for (size_t k = 0; k < dialog.pages().size(); ++k)
            std::cout << ' ' << dialog.pages()[k].button;
        std::cout << ", integer 1 .. " << dialog.pages().size() << '\n'
                  << std::string(25, ' ') << "default " << dialog.defaults().dialogPage
                  << " (page): " << host::fieldNote("dialogPage")->meaning << '\n';
    }
    printButtons(session, dialog);
    // Comes after printButtons, which still uses the session's host and filter to find the drag
    // targets.
    session.shutdown();
}

}  // namespace

CLI::App* addFieldsCommand(CLI::App& app) {
    struct Args {
        std::string plugin, swatches, input;
    };
    // The options write into these strings and the callback reads them during parsing, after this
    // function has returned. The callback's copy of the shared pointer keeps them alive until
    // then; a plain local would be gone.
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand(
        "fields", "List every dialog field: name, item number, page, range or list entries");
    cmd->add_option("--plugin", args->plugin,
                    "The plug-in file (default: the one beside the tool)");
    cmd->add_option("--swatches", args->swatches,
                    "Swatches from a GIMP palette (the swatch fields' range follows them)");
    cmd->add_option("--input", args->input,
                    "A document (SVG or the JSON format) to open the dialog on");
    cmd->callback([args]() { runFields(args->plugin, args->swatches, args->input); });
    return cmd;
}

}  // namespace sl::cli
