/*
 * Turns the text of a `--set` into a value stored in the parameter record, and checks whole
 * records, using the live dialog as the authority on what a field may hold. Both entry points look
 * up the dialog item tied to a field and let its kind choose the rule: a popup needs a listed
 * entry, a spin edit a value in range. Edits are written only after their text has passed, so a
 * refused assignment leaves the record as it was. Bad text or values throw `BadInput`, while a
 * dialog that lacks an expected item throws `HostFailure`.
 */
#include "record_edits.h"

#include <cmath>
#include <iterator>

#include "cli_error.h"
#include "io/param_fields.h"
#include "io/text_number.h"

namespace sl::cli {

using host::ItemKind;
using host::ItemSnapshot;
using host::io::FieldType;
using host::io::ParamField;

namespace {

const ItemSnapshot& dialogItem(const ParamField& field, const LiveDialog& dialog) {
    const ItemSnapshot* item = dialog.item(field.item);
    if (item == nullptr)
        throw HostFailure("the dialog has no item " + std::to_string(field.item) +
                          " for the field " + std::string(field.name));
    return *item;
}

// Returns a double for either field type, so that one range test and one entry comparison serve
// both.
double fieldNumber(const FilterParams& record, const ParamField& field) {
    if (field.type == FieldType::Real)
        return static_cast<double>(host::io::getRealField(record, field));
    return host::io::getIntField(record, field);
}

// Both ends are included. NaN fails both comparisons and so counts as out of range.
bool inRange(double value, const ItemSnapshot& item) {
    return value >= item.minimum && value <= item.maximum;
}

void setPopup(FilterParams& record, const ParamField& field, const ItemSnapshot& popup,
              std::string_view text) {
    // The text arrives here untrimmed, unlike that of the other fields. What gets stored is the id
    // of the entry found, not its position in the list.
    const host::EntrySnapshot* entry = LiveDialog::findEntry(popup, text);
    if (entry == nullptr)
        throw BadInput("--set " + std::string(field.name) + ": no entry '" + std::string(text) +
                       "'; the entries are: " + LiveDialog::entryList(popup));
    host::io::setIntField(record, field, entry->id);
}

// The record's dialog rectangle is one field of four words: "--set dialogBounds=L,T,R,B".
void setDialogBounds(FilterParams& record, std::string_view text) {
    static constexpr std::string_view kWords[] = {"dialogBoundsLeft", "dialogBoundsTop",
                                                  "dialogBoundsRight", "dialogBoundsBottom"};
    // The words are written to a copy, so that an error in, say, the third one does not leave the
    // record with two new edges and two old ones.
    FilterParams edited = record;
    size_t start = 0;
    for (size_t i = 0; i < std::size(kWords); ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i + 1 == std::size(kWords);
        // A comma must follow every word but the last. "1,2,3" fails at the third word, where the
        // comma is missing, and "1,2,3,4,5" at the fourth, where there is one too many.
        if (last != (comma == std::string_view::npos))
            throw BadInput("--set dialogBounds expects four whole numbers LEFT,TOP,RIGHT,BOTTOM, "
                           "got '" + std::string(text) + "'");
        const std::string_view part =
            host::io::trimBlanks(text.substr(start, last ? std::string_view::npos : comma - start));
        const ParamField* word = host::io::findParamField(kWords[i]);
        auto value = host::io::parseFieldValue(*word, part);
        if (!value) throw BadInput("--set dialogBounds: " + value.error());
        host::io::setIntField(edited, *word, value.value().integer);
        // After the last word `comma` is npos and this wraps to 0, which does no harm because the
        // loop ends without reading `start` again.
        start = comma + 1;
    }
    record = edited;
}

}  // namespace

void applyAssignment(FilterParams& record, std::string_view assignment, const LiveDialog& dialog) {
    // The first '=' splits the assignment, so the value may itself contain more of them.
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos)
        throw BadInput("--set expects FIELD=VALUE, got '" + std::string(assignment) + "'");
    const std::string_view name = host::io::trimBlanks(assignment.substr(0, eq));
    const std::string_view text = assignment.substr(eq + 1);
    // Handled before the field lookup, because this name stands for four separate fields of the
    // record.
    if (name == "dialogBounds") {
        setDialogBounds(record, text);
        return;
    }
    const ParamField* field = host::io::findParamField(name);
    if (field == nullptr)
        throw BadInput("--set: unknown field '" + std::string(name) +
                       "'; the fields are: " + host::io::paramFieldNames());

    const std::string label = "--set " + std::string(field->name);
    if (field->item != host::io::kNoItem) {
        const ItemSnapshot& item = dialogItem(*field, dialog);
        if (item.kind == ItemKind::PopupList) {
            setPopup(record, *field, item, text);
            return;
        }
        auto value = host::io::parseFieldValue(*field, host::io::trimBlanks(text));
        if (!value) throw BadInput(label + ": " + value.error());
        // Only spin edits have a range to keep here. Other kinds, such as check boxes, rely on
        // `parseFieldValue` alone to refuse bad text.
        if (item.kind == ItemKind::SpinEdit) {
            const bool integer = field->type != FieldType::Real;
            const double number =
                integer ? value.value().integer : static_cast<double>(value.value().real);
            if (!inRange(number, item))
                throw BadInput(label + "=" + std::string(host::io::trimBlanks(text)) +
                               " is outside the field's range " +
                               LiveDialog::rangeText(item, integer));
        }
        if (field->type == FieldType::Real)
            host::io::setRealField(record, *field, value.value().real);
        else
            host::io::setIntField(record, *field, value.value().integer);
        return;
    }

    auto value = host::io::parseFieldValue(*field, host::io::trimBlanks(text));
    if (!value) throw BadInput(label + ": " + value.error());
    if (field->name == "dialogPage") {
        const auto pages = static_cast<int32_t>(dialog.pages().size());
        // Pages count from 1: in a dialog of three pages, 0 and 4 are both refused.
        if (value.value().integer < 1 || value.value().integer > pages)
            throw BadInput(label + "=" + std::string(host::io::trimBlanks(text)) +
                           " is not a page of the dialog (1 .. " + std::to_string(pages) + ")");
    }
    if (field->type == FieldType::Real)
        host::io::setRealField(record, *field, value.value().real);
    else
        host::io::setIntField(record, *field, value.value().integer);
}

void checkRecord(const FilterParams& record, const LiveDialog& dialog, const std::string& source) {
    for (const ParamField& field : host::io::paramFields()) {
        // A field without an item has no list or range in the dialog to be compared with, so
        // whatever it holds passes.
        if (field.item == host::io::kNoItem) continue;
        const ItemSnapshot& item = dialogItem(field, dialog);
        const double value = fieldNumber(record, field);
        const std::string shown = host::io::fieldText(record, field);
        if (item.kind == ItemKind::PopupList) {
            bool listed = false;
            // `value` is a double here, so the entry id is converted for the comparison.
            for (const auto& entry : item.entries) listed = listed || entry.id == value;
            if (!listed)
                throw BadInput(
                    source + ": field " + std::string(field.name) + " holds " + shown +
                    ", which is not an entry of its list: " + LiveDialog::entryList(item));
        } else if (item.kind == ItemKind::SpinEdit) {
            // The finite test is needed beside the range test: an infinite value would pass
            // `inRange` if the item's own limit were infinite.
            if (!std::isfinite(value) || !inRange(value, item))
                throw BadInput(source + ": field " + std::string(field.name) + " holds " + shown +
                               ", outside its range " +
                               LiveDialog::rangeText(item, field.type != FieldType::Real));
        }
    }
}

}  // namespace sl::cli
