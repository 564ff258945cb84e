/*
 * Edits and checks a FilterParams record by field name, with the ranges, entry lists and pages of
 * a LiveDialog as the limits. applyAssignment parses one FIELD=VALUE and stores it once it has
 * passed. assignmentAction runs that same edit on a scratch record and turns the value it finds
 * there into a dialog action, so both accept the same input and give the same messages for what
 * they refuse. checkRecord holds a record that is already filled in to the same limits. Wrong
 * input comes back as badInput, a dialog that does not fit the field table as hostFailure.
 */
#include "session/record_edits.h"

#include <cmath>
#include <iterator>

#include "core/param_fields.h"
#include "platform/closest_names.h"
#include "platform/text_number.h"

namespace sl::host {


namespace {

// A missing item is a host failure, not bad input: the field table and the plug-in's dialog
// disagree, and nothing the user types could mend that. The pointer belongs to `dialog` and must
// not outlive it.
SessionResult<const ItemSnapshot*> dialogItem(const ParamField& field, const LiveDialog& dialog) {
    const ItemSnapshot* item = dialog.item(field.item);
    if (item == nullptr)
        return hostFailure("the dialog has no item " + std::to_string(field.item) +
                           " for the field " + std::string(field.name));
    return item;
}

// Gives real and integer fields one numeric type, so that range checks, list checks and spin edits
// need no branch of their own.
double fieldNumber(const FilterParams& record, const ParamField& field) {
    if (field.type == FieldType::Real) return static_cast<double>(getRealField(record, field));
    return getIntField(record, field);
}

// Both ends belong to the range: with -1000 .. 1000, 1000 passes and 1000.5 does not. NaN fails
// both comparisons and so counts as outside.
bool inRange(double value, const ItemSnapshot& item) {
    return value >= item.minimum && value <= item.maximum;
}

// The field's type picks the member of `value` to read, so `value` must come from parseFieldValue
// for this same field.
void store(FilterParams& record, const ParamField& field, const FieldValue& value) {
    if (field.type == FieldType::Real)
        setRealField(record, field, value.real);
    else
        setIntField(record, field, value.integer);
}

// Stores the id of the entry found, not its position in the list. findEntry tries the entry texts
// before the ids, so an entry whose text reads "2" wins over the entry with id 2.
SessionResult<> setPopup(FilterParams& record, const ParamField& field, const ItemSnapshot& popup,
                         std::string_view text) {
    const EntrySnapshot* entry = LiveDialog::findEntry(popup, text);
    if (entry == nullptr) {
        // Entry texts can carry blanks, as in ' Reset', so they are trimmed before the search for
        // a close name. Without a close name the message lists the entries instead.
        std::vector<std::string> texts;
        for (const EntrySnapshot& each : popup.entries)
            texts.emplace_back(trimBlanks(each.text));
        const std::string hint = didYouMean(text, texts);
        return badInput("--set " + std::string(field.name) + ": no entry '" + std::string(text) +
                        "'; " + (hint.empty() ? "the entries are: " + LiveDialog::entryList(popup)
                                              : hint));
    }
    setIntField(record, field, entry->id);
    return {};
}

// The words the filter keeps for itself (whether this run is the Go's, whether a preview's art
// is in the document, whether the dialog saved its place) and the word nothing uses: written
// from outside they would only mislead the filter (a stored previewArtPresent of 1 makes Go
// keep art that is not there), so no front end sets them.
struct NoSetting {
    std::string_view name;
    const char* why;
};
constexpr NoSetting kNoSettings[] = {
    {"reserved32", "nothing reads that word"},
    {"finalRun", "the filter writes that word itself"},
    {"previewArtPresent", "the filter writes that word itself"},
    {"dialogBoundsValid", "the dialog writes that word itself when it saves its place"},
};

const NoSetting* noSetting(std::string_view name) {
    for (const NoSetting& entry : kNoSettings)
        if (name == entry.name) return &entry;
    return nullptr;
}

// The record's dialog rectangle is one field of four words, set together:
// "--set dialogBounds=L,T,R,B".
constexpr std::string_view kBoundsWords[] = {"dialogBoundsLeft", "dialogBoundsTop",
                                             "dialogBoundsRight", "dialogBoundsBottom"};

bool isBoundsWord(std::string_view name) {
    for (const std::string_view word : kBoundsWords)
        if (name == word) return true;
    return false;
}

// A place the dialog can be put: a rectangle the right way round, in screen coordinates (its
// width and height then fit every integer the dialog manager and the plug-in compute with).
constexpr int32_t kScreenMin = -32768;
constexpr int32_t kScreenMax = 32767;

std::string boundsText(const FilterParams& record) {
    return std::to_string(record.dialogBoundsLeft) + "," + std::to_string(record.dialogBoundsTop) +
           "," + std::to_string(record.dialogBoundsRight) + "," +
           std::to_string(record.dialogBoundsBottom);
}

// The comparisons are strict, so a rectangle without width or height is refused: 10,10,10,50 fails
// because LEFT equals RIGHT. With both ends limited, the widest place is 32767 - (-32768) = 65535.
bool isDialogPlace(const FilterParams& record) {
    const int32_t words[] = {record.dialogBoundsLeft, record.dialogBoundsTop,
                             record.dialogBoundsRight, record.dialogBoundsBottom};
    for (const int32_t word : words)
        if (word < kScreenMin || word > kScreenMax) return false;
    return record.dialogBoundsLeft < record.dialogBoundsRight &&
           record.dialogBoundsTop < record.dialogBoundsBottom;
}

std::string dialogPlaceRule() {
    return "a dialog place has LEFT < RIGHT and TOP < BOTTOM, each in " +
           std::to_string(kScreenMin) + " .. " + std::to_string(kScreenMax);
}

// The page the dialog opens on, one of its page buttons' pages.
bool isDialogPage(int32_t page, const LiveDialog& dialog) {
    // Pages count from 1: in a dialog with 3 pages, 1 to 3 pass and 0 and 4 fail. A dialog without
    // pages accepts no number.
    return page >= 1 && page <= static_cast<int32_t>(dialog.pages().size());
}

std::string pagesText(const LiveDialog& dialog) {
    return "1 .. " + std::to_string(dialog.pages().size());
}

// Works on a copy and assigns it back at the end, so a bad third number or a rectangle the wrong
// way round leaves `record` as it was. The rectangle can be judged only once the four words are
// in.
SessionResult<> setDialogBounds(FilterParams& record, std::string_view text) {
    FilterParams edited = record;
    size_t start = 0;
    for (size_t i = 0; i < std::size(kBoundsWords); ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i + 1 == std::size(kBoundsWords);
        // The first three numbers must be followed by a comma and the fourth must not.
        // "10,20,300,400" has commas at 2, 5 and 9, so the parts start at 0, 3, 6 and 10. "1,2,3"
        // fails at the third number, which lacks its comma, and "1,2,3,4,5" at the fourth, which
        // has one.
        if (last != (comma == std::string_view::npos))
            return badInput(
                "--set dialogBounds expects four whole numbers LEFT,TOP,RIGHT,BOTTOM, "
                "got '" +
                std::string(text) + "'");
        const std::string_view part =
            trimBlanks(text.substr(start, last ? std::string_view::npos : comma - start));
        // The order of kBoundsWords is the order of the numbers in the text. Its names must stay
        // in the field table, because the pointer is used without a test.
        const ParamField* word = findParamField(kBoundsWords[i]);
        auto value = parseFieldValue(*word, part);
        if (!value) return badInput("--set dialogBounds: " + value.error());
        setIntField(edited, *word, value.value().integer);
        start = comma + 1;
    }
    if (!isDialogPlace(edited))
        return badInput("--set dialogBounds=" + boundsText(edited) +
                        " is not a place for the "
                        "dialog: " +
                        dialogPlaceRule());
    record = edited;
    return {};
}

}  // namespace

SessionResult<> applyAssignment(FilterParams& record, std::string_view assignment,
                                const LiveDialog& dialog) {
    // The first '=' splits the text, so a later one belongs to the value.
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos)
        return badInput("--set expects FIELD=VALUE, got '" + std::string(assignment) + "'");
    const std::string_view name = trimBlanks(assignment.substr(0, eq));
    const std::string_view text = assignment.substr(eq + 1);
    // Handled before the lookup because this name stands for four fields rather than one.
    if (name == "dialogBounds") return setDialogBounds(record, text);
    const ParamField* field = findParamField(name);
    if (field == nullptr)
        return badInput("--set: " + unknownFieldMessage(name));

    const std::string label = "--set " + std::string(field->name);
    // This test and the next compare the table's own name, not the text typed, so they hold
    // whatever spelling findParamField accepts.
    if (const NoSetting* refused = noSetting(field->name))
        return badInput(label + " is not a setting: " + refused->why);
    if (isBoundsWord(field->name))
        return badInput(label +
                        ": the dialog's place is set as one, "
                        "dialogBounds=LEFT,TOP,RIGHT,BOTTOM");
    const std::string_view valueText = trimBlanks(text);
    if (field->item != kNoItem) {
        const auto found = dialogItem(*field, dialog);
        SL_PROPAGATE(found);
        const ItemSnapshot& item = *found.value();
        // The popup gets the text untrimmed and leaves blanks to findEntry's matching rule. The
        // other kinds parse the trimmed text.
        if (item.kind == ItemKind::PopupList) return setPopup(record, *field, item, text);
        auto value = parseFieldValue(*field, valueText);
        if (!value) return badInput(label + ": " + value.error());
        if (item.kind == ItemKind::SpinEdit) {
            // An integer is widened to double here, so one comparison serves both types. The flag
            // also makes rangeText print the limits without decimals.
            const bool integer = field->type != FieldType::Real;
            const double number =
                integer ? value.value().integer : static_cast<double>(value.value().real);
            if (!inRange(number, item))
                return badInput(label + "=" + std::string(valueText) +
                                " is outside the field's range " +
                                LiveDialog::rangeText(item, integer));
        }
        store(record, *field, value.value());
        return {};
    }

    auto value = parseFieldValue(*field, valueText);
    if (!value) return badInput(label + ": " + value.error());
    if (field->name == "dialogPage" && !isDialogPage(value.value().integer, dialog))
        return badInput(label + "=" + std::string(valueText) + " is not a page of the dialog (" +
                        pagesText(dialog) + ")");
    store(record, *field, value.value());
    return {};
}

SessionResult<ScriptAction> assignmentAction(std::string_view assignment,
                                             const LiveDialog& dialog) {
    // The checks and messages are applyAssignment's; the value it stores is the one to enter.
    FilterParams scratch = dialog.defaults();
    SL_PROPAGATE(applyAssignment(scratch, assignment, dialog));
    // applyAssignment has succeeded, so the '=' is there and this gives the same name it worked
    // on.
    const std::string_view name = trimBlanks(assignment.substr(0, assignment.find('=')));
    const ParamField* field = findParamField(name);
    if (field != nullptr && field->name == "dialogPage") {
        // applyAssignment let through only 1 .. pages().size(), so the index stays inside the
        // list: page 2 presses the button of pages()[1].
        const auto page = static_cast<size_t>(getIntField(scratch, *field));
        return ScriptAction::press(dialog.pages()[page - 1].button);
    }
    // `field` can be null only for dialogBounds, the one name applyAssignment accepts without
    // looking it up. Fields without an item pass applyAssignment too, but there is nothing in the
    // dialog to type them into.
    if (field == nullptr || field->item == kNoItem)
        return badInput("--set " + std::string(name) +
                        ": no dialog item edits this field, so it cannot be entered while the "
                        "dialog runs (with --no-dialog it changes the record before Go)");
    const ItemSnapshot& item = *dialog.item(field->item);  // applyAssignment found it
    switch (item.kind) {
        case ItemKind::PopupList:
            return ScriptAction::chooseId(item.id, getIntField(scratch, *field));
        case ItemKind::TextCheckBox:
            return ScriptAction::toggleTo(item.id, getIntField(scratch, *field) != 0);
        case ItemKind::SpinEdit: return ScriptAction::set(item.id, fieldNumber(scratch, *field));
        default:
            return hostFailure("the dialog's item " + std::to_string(item.id) + " for " +
                               std::string(field->name) + " takes no value");
    }
}

// Stops at the first field that fails: the page, then the place, then the fields in table order.
// Only popups and spin edits have limits to check here; items of other kinds pass as they are. The
// record is not changed.
SessionResult<> checkRecord(const FilterParams& record, const LiveDialog& dialog,
                            const std::string& source) {
    if (!isDialogPage(record.dialogPage, dialog))
        return badInput(source + ": field dialogPage holds " + std::to_string(record.dialogPage) +
                        ", which is not a page of the dialog (" + pagesText(dialog) + ")");
    // The rectangle is judged only when the record says it is in use, so leftover words in an
    // unused one do no harm.
    if (record.dialogBoundsValid != 0 && !isDialogPlace(record))
        return badInput(source + ": field dialogBounds holds " + boundsText(record) +
                        ", which is not a place for the dialog: " + dialogPlaceRule());
    for (const ParamField& field : paramFields()) {
        if (field.item == kNoItem) continue;
        const auto found = dialogItem(field, dialog);
        SL_PROPAGATE(found);
        const ItemSnapshot& item = *found.value();
        const double value = fieldNumber(record, field);
        const std::string shown = fieldText(record, field);
        if (item.kind == ItemKind::PopupList) {
            bool listed = false;
            for (const auto& entry : item.entries) listed = listed || entry.id == value;
            if (!listed)
                return badInput(
                    source + ": field " + std::string(field.name) + " holds " + shown +
                    ", which is not an entry of its list: " + LiveDialog::entryList(item));
        } else if (item.kind == ItemKind::SpinEdit) {
            // A real field can hold NaN or an infinity, and isfinite refuses both whatever the
            // item's limits are.
            if (!std::isfinite(value) || !inRange(value, item))
                return badInput(source + ": field " + std::string(field.name) + " holds " + shown +
                                ", outside its range " +
                                LiveDialog::rangeText(item, field.type != FieldType::Real));
        }
    }
    return {};
}

}  // namespace sl::host
