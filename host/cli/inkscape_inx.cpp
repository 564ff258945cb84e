/*
 * Turns a live dialog's snapshot into the XML text of an Inkscape extension description. formatInx
 * appends to one string from top to bottom, so the order of its calls is the order of the
 * elements: fixed head, first page, one page per dialog page, then the script command. Both kinds
 * of page collect their fields with fieldsOnPage and write them through appendField, which takes
 * the label from guiText and the tooltip from description. Captions, labels and tooltips pass
 * through attribute or text before they enter the markup.
 */
#include "inkscape_inx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/field_notes.h"
#include "core/param_fields.h"
#include "formats/svg_text.h"
#include "platform/text_number.h"

namespace sl::cli {

namespace {

using host::ItemKind;
using host::ItemSnapshot;
using host::LiveDialog;

// Fields the first page does not offer: the dialog's own preview (Inkscape has its live
// preview), the preset menu (the preset choice stands for it), the page buttons' page and the
// view zoom, which sets the zoom of the tool's own view and never changes the art (an
// extension cannot zoom Inkscape's view).
bool leftOut(std::string_view field) {
    // Names are compared exactly. fieldsOnPage asks this for the shared fields and for the
    // numbered pages alike, so a field named here gets no param anywhere in the output.
    return field == "preview" || field == "presetIndex" || field == "dialogPage" ||
           field == "viewZoom";
}

// For values that stand between double quotes, hence the extra flag that text() does not pass;
// text() serves the content of elements.
std::string attribute(std::string_view text) {
    std::string out;
    host::appendXmlText(out, text, true);
    return out;
}

std::string text(std::string_view value) {
    std::string out;
    host::appendXmlText(out, value);
    return out;
}

// The value is narrowed to float first, so a limit with more digits than a float holds is printed
// from its nearest float.
std::string number(double value) { return host::formatReal(static_cast<float>(value)); }

std::string trimmed(std::string_view text) { return std::string(host::trimBlanks(text)); }

// "lineSets" -> "Line sets": what a field without a label of its own is called.
std::string wordsOf(std::string_view name) {
    // Each capital opens a new word, so two capitals in a row become two words of one letter.
    std::string words;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            words += ' ';
            words += static_cast<char>(c - 'A' + 'a');
        } else {
            words += c;
        }
    }
    // Plain ASCII arithmetic, independent of the locale; a first character outside a to z stays as
    // it is.
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z')
        words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

// The static text a user reads as an item's label: on the item's page, on its row, ending left
// of it, the nearest one.
std::string labelOf(const LiveDialog& dialog, const ItemSnapshot& item) {
    // Returns an empty string when no text qualifies, which guiText and description take as the
    // sign to fall back on wordsOf.
    const int page = dialog.pageOf(item.id);
    // A label has to span only the item's middle height, so the two may differ in top and height:
    // an item from 40 to 60 has its middle at 50 and matches a text from 44 to 56.
    const int middle = (item.bounds.top + item.bounds.bottom) / 2;
    const ItemSnapshot* best = nullptr;
    for (const ItemSnapshot& other : dialog.snapshot().items) {
        if (other.kind != ItemKind::TextStatic || trimmed(other.text).empty()) continue;
        // Heights and positions are compared within one page; without this check a text at the
        // same height on another page could win.
        if (dialog.pageOf(other.id) != page) continue;
        if (middle < other.bounds.top || middle > other.bounds.bottom) continue;
        // An overlap of two units is tolerated: for an item starting at 100, a text ending at 102
        // still counts and one ending at 103 does not.
        if (other.bounds.right > item.bounds.left + 2) continue;
        // The text reaching furthest right is the nearest. The comparison is strict, so of two
        // that end at the same place the earlier one in the snapshot stays.
        if (best == nullptr || other.bounds.right > best->bounds.right) best = &other;
    }
    return best != nullptr ? trimmed(best->text) : std::string();
}

// "Line sets (lineSets)": the dialog's label with the field's name, which --set and the
// parameter files use.
std::string guiText(const LiveDialog& dialog, const ItemSnapshot& item,
                    const host::ParamField& field) {
    // A check box carries its own caption; the other kinds are named by the static text beside
    // them.
    std::string label =
        item.kind == ItemKind::TextCheckBox ? trimmed(item.text) : labelOf(dialog, item);
    if (label.empty()) label = wordsOf(field.name);
    while (!label.empty() && label.back() == ':') label.pop_back();
    return label + " (" + std::string(field.name) + ")";
}

// Decimals enough for the spin field's own precision and for its default to be shown exactly.
int decimalsFor(const ItemSnapshot& item, float shown) {
    // Starts from the item's precision, held to 0 to 6, and adds decimals until rounding keeps the
    // default. With precision 1 and a default of 0.25, one decimal gives 0.3, which is off by
    // 0.05; two give 0.25, so the result is 2.
    const double value = shown;
    int decimals = std::clamp<int>(item.precision, 0, 6);
    while (decimals < 6) {
        const double scale = std::pow(10.0, decimals);
        // The tolerance absorbs the error of the float itself: 0.1 stored as a float is off by
        // about 1.5e-9 and still counts as exact with one decimal.
        if (std::abs(std::round(value * scale) / scale - value) < 1e-6) break;
        ++decimals;
    }
    return decimals;
}

using Rules = std::map<int32_t, std::string>;

// The field's tooltip: what the dialog calls it, what it means, its range or its kind with its
// unit, its default and when the dialog enables it. The meaning and the unit are the ones
// `stormlace fields` gives (core/field_notes.h).
std::string description(const LiveDialog& dialog, const ItemSnapshot& item,
                        const host::ParamField& field, const Rules& rules) {
    // Found the same way as in guiText, but kept empty when there is none, so that the next step
    // can tell the dialog's own wording from words made out of the field's name.
    std::string label =
        item.kind == ItemKind::TextCheckBox ? trimmed(item.text) : labelOf(dialog, item);
    while (!label.empty() && label.back() == ':') label.pop_back();
    std::string text = label.empty() ? wordsOf(field.name) : "The dialog's \"" + label + "\"";
    text += " (the record's " + std::string(field.name) + ")";
    // A field may have no note, so each use below tests the pointer first and leaves its part out.
    const host::FieldNote* note = host::fieldNote(field.name);
    if (note != nullptr && !note->meaning.empty()) text += ", " + std::string(note->meaning);
    // Other kinds add nothing here and go on to the unit and the default.
    switch (item.kind) {
        case ItemKind::TextCheckBox: text += ": on or off"; break;
        case ItemKind::PopupList:
            text += ": one of " + std::to_string(item.entries.size()) + " entries";
            break;
        case ItemKind::SpinEdit:
            text += ": " + std::string(field.type == host::FieldType::Real ? "a number" : "a whole number") +
                    " from " + number(item.minimum) + " to " + number(item.maximum);
            break;
        default: break;
    }
    // A list's entries are its own unit; saying "entry" would add nothing.
    if (note != nullptr && !note->unit.empty() && note->unit != "entry")
        text += " (" + std::string(note->unit) + ")";
    // Starts as the record's own text for the default; check boxes and lists then replace it with
    // what the user sees. If no entry of a list has the default's id, the record's text stays.
    std::string fallback = trimmed(host::fieldText(dialog.defaults(), field));
    if (item.kind == ItemKind::TextCheckBox) {
        fallback = host::getIntField(dialog.defaults(), field) != 0 ? "on" : "off";
    } else if (item.kind == ItemKind::PopupList) {
        for (const host::EntrySnapshot& entry : item.entries)
            if (entry.id == host::getIntField(dialog.defaults(), field))
                fallback = "\"" + trimmed(entry.text) + "\"";
    }
    text += "; default " + fallback;
    // Items without a rule, or with an empty one, get no such clause. "enabled only when linkStep
    // is off" becomes "; used only when linkStep is off".
    if (const auto rule = rules.find(item.id); rule != rules.end() && !rule->second.empty()) {
        constexpr std::string_view enabled = "enabled only when ";
        std::string_view when = rule->second;
        // The lead-in is cut so that it is not said twice; a rule worded differently is kept
        // whole.
        if (when.substr(0, enabled.size()) == enabled) when.remove_prefix(enabled.size());
        text += "; used only when " + std::string(when);
    }
    return text + ".";
}

// The item's kind decides the type of the param, while the value comes from the dialog's default
// record, so the extension opens with the same settings as the dialog.
void appendField(std::string& out, const LiveDialog& dialog, const ItemSnapshot& item,
                 const host::ParamField& field, const std::string& indent, const Rules& rules) {
    const FilterParams& defaults = dialog.defaults();
    const std::string name = attribute(field.name);
    // The label and the tooltip, as the attributes of the param.
    const std::string gui = "gui-text=\"" + attribute(guiText(dialog, item, field)) +
                            "\" gui-description=\"" + attribute(description(dialog, item, field, rules)) +
                            "\"";
    switch (item.kind) {
        case ItemKind::TextCheckBox:
            out += indent + "<param name=\"" + name + "\" type=\"bool\" " + gui + ">" +
                   (host::getIntField(defaults, field) != 0 ? "true" : "false") + "</param>\n";
            return;
        case ItemKind::PopupList: {
            // Inkscape starts a list on its first option: the default entry goes first.
            const int32_t chosen = host::getIntField(defaults, field);
            // The value of each option is the entry's id and not its place in the list, so putting
            // the default first does not change what a choice means.
            out += indent + "<param name=\"" + name +
                   "\" type=\"optiongroup\" appearance=\"combo\" " + gui + ">\n";
            // Two passes over the entries: first the default, then the rest in their own order.
            // Ids 1, 2, 3 with default 2 come out as 2, 1, 3. If no entry matches the default, the
            // first pass writes nothing and the second writes them all.
            for (const bool first : {true, false})
                for (const host::EntrySnapshot& entry : item.entries)
                    if ((entry.id == chosen) == first)
                        out += indent + "  <option value=\"" + std::to_string(entry.id) + "\">" +
                               text(trimmed(entry.text)) + "</option>\n";
            out += indent + "</param>\n";
            return;
        }
        case ItemKind::SpinEdit: {
            const bool real = field.type == host::FieldType::Real;
            out += indent + "<param name=\"" + name + "\" type=\"" + (real ? "float" : "int") +
                   "\" min=\"" + number(item.minimum) + "\" max=\"" + number(item.maximum) + "\"";
            // Only float params get a precision, widened by decimalsFor so that the default is not
            // rounded away in Inkscape's field.
            if (real)
                out += " precision=\"" +
                       std::to_string(decimalsFor(item, host::getRealField(defaults, field))) +
                       "\"";
            out +=
                " " + gui + ">" + host::fieldText(defaults, field) + "</param>\n";
            return;
        }
        default: return;  // no other kind edits a record field
    }
}

// Both pointers are borrowed, and item points into the dialog's snapshot, so a list of these must
// be used up before the dialog changes.
struct PageField {
    const ItemSnapshot* item;
    const host::ParamField* field;
};

// The fields a page shows (kAllPages: the fields every page shows), in the dialog's order.
std::vector<PageField> fieldsOnPage(const LiveDialog& dialog, int page) {
    std::vector<PageField> fields;
    for (const ItemSnapshot& item : dialog.snapshot().items) {
        // The page must match exactly: a field shown on every page is returned for kAllPages alone
        // and is not repeated on the numbered pages.
        if (item.managerOwned || dialog.pageOf(item.id) != page) continue;
        const host::ParamField* field = dialog.fieldOf(item.id);
        // Items that edit no record field, such as static texts, have nothing to offer as a param.
        if (field == nullptr || leftOut(field->name)) continue;
        fields.push_back({&item, field});
    }
    return fields;
}

// The params spelled out here are the extension's own and not fields of the record. The fields
// shared by every dialog page are put between the colour model and the time limit.
void appendFirstPage(std::string& out, const LiveDialog& dialog, const ItemSnapshot& presets,
                     const std::vector<std::string>& ownPresets, const Rules& rules) {
    const std::string in = "      ";
    out += "    <page name=\"stormlace\" gui-text=\"Stormlace\">\n";
    out +=
        in + "<param name=\"mode\" type=\"optiongroup\" appearance=\"combo\" gui-text=\"Draw\">\n";
    out += in + "  <option value=\"new\">New art from the drawing and its selection</option>\n";
    out += in + "  <option value=\"again\">The selected Stormlace layer's run again</option>\n";
    out += in + "  <option value=\"vary\">The selected Stormlace layer's run, changed</option>\n";
    out += in + "</param>\n";
    out += in +
           "<param name=\"preset\" type=\"optiongroup\" appearance=\"combo\" "
           "gui-text=\"Preset\">\n";
    // Stands first because Inkscape starts a list on its first option, so no preset is applied
    // until the user picks one.
    out += in + "  <option value=\"none\">None: the fields of the pages</option>\n";
    for (const host::EntrySnapshot& entry : presets.entries)
        out += in + "  <option value=\"" + std::to_string(entry.id) + "\">" +
               text(trimmed(entry.text)) + "</option>\n";
    // The "own:" prefix keeps the user's names apart from the numeric ids above and from "none":
    // an own preset called "12" gets the value "own:12".
    for (const std::string& own : ownPresets)
        out += in + "  <option value=\"own:" + attribute(own) + "\">" + text(own) +
               " (your own)</option>\n";
    out += in + "</param>\n";
    out += in +
           "<param name=\"save_preset\" type=\"string\" gui-text=\"Save these settings as "
           "preset\u2026\" gui-description=\"A name: the run's settings are kept as your own "
           "preset of that name, which the tool's --preset and the studio also list; Inkscape "
           "lists it here after it starts again. Empty: nothing is saved.\"></param>\n";
    out += in + "<param name=\"random_seed\" type=\"bool\" gui-text=\"Random seed\">true</param>\n";
    // The bound is 2147483647, the largest int32, which is below the 4294967295 that parseSeed
    // accepts on the command line.
    out += in + "<param name=\"seed\" type=\"int\" min=\"0\" max=\"" +
           std::to_string(std::numeric_limits<int32_t>::max()) +
           "\" gui-text=\"Seed (without a random seed)\">1</param>\n";
    out += in +
           "<param name=\"color_model\" type=\"optiongroup\" appearance=\"combo\" "
           "gui-text=\"Colour model\">\n";
    out += in + "  <option value=\"drawing\">The drawing's (RGB, or CMYK with a CMYK profile)</option>\n";
    out += in + "  <option value=\"rgb\">RGB</option>\n";
    out += in + "  <option value=\"cmyk\">CMYK</option>\n";
    out += in + "  <option value=\"gray\">Gray</option>\n";
    out += in + "</param>\n";
    for (const PageField& field : fieldsOnPage(dialog, LiveDialog::kAllPages))
        appendField(out, dialog, *field.item, *field.field, in, rules);
    out += in +
           "<param name=\"timeout\" type=\"int\" min=\"1\" max=\"3600\" gui-text=\"Time limit "
           "(seconds)\" gui-description=\"How long a run may take before it is stopped: from 1 "
           "to 3600 seconds; default 60.\">60</param>\n";
    out += in +
           "<label>A preset sets every field; the fields changed on the other pages from "
           "their defaults then apply over it. The run is kept with the new layer: select "
           "the layer to draw it again or change it.</label>\n";
    out += "    </page>\n";
}

}  // namespace

std::string formatInx(const LiveDialog& dialog, const ItemSnapshot& presets,
                      const std::vector<std::string>& ownPresets, const Rules& rules) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Made by `stormlace inkscape-inx` from the plug-in's dialog; made again, not "
        "edited. -->\n"
        "<inkscape-extension xmlns=\"http://www.inkscape.org/namespace/inkscape/extension\">\n"
        "  <name>Stormlace</name>\n"
        "  <id>org.stormlace.render</id>\n"
        "  <param name=\"tab\" type=\"notebook\">\n";
    appendFirstPage(out, dialog, presets, ownPresets, rules);
    const auto& pages = dialog.pages();
    for (size_t k = 0; k < pages.size(); ++k) {
        // The list of pages counts from 0 but pageOf counts from 1, so entry 0 is page 1 and is
        // written as "page1".
        const int page = static_cast<int>(k) + 1;
        // A page without a caption is called by its number, so that its tab still has a name.
        const std::string caption =
            pages[k].caption.empty() ? "Page " + std::to_string(page) : trimmed(pages[k].caption);
        out += "    <page name=\"page" + std::to_string(page) + "\" gui-text=\"" +
               attribute(caption) + "\">\n";
        for (const PageField& field : fieldsOnPage(dialog, page))
            appendField(out, dialog, *field.item, *field.field, "      ", rules);
        out += "    </page>\n";
    }
    out +=
        "  </param>\n"
        "  <effect>\n"
        "    <object-type>all</object-type>\n"
        "    <effects-menu>\n"
        "      <submenu name=\"Render\"/>\n"
        "    </effects-menu>\n"
        "  </effect>\n"
        "  <script>\n"
        "    <command location=\"inx\" interpreter=\"python\">";
    // The same constant names the script's file, so the command and the file cannot drift apart;
    // location "inx" makes Inkscape look for it beside the .inx file.
    out += kInkscapeScriptName;
    out +=
        "</command>\n"
        "  </script>\n"
        "</inkscape-extension>\n";
    return out;
}

}  // namespace sl::cli
