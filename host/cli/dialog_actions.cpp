/*
 * Turns the command line's dialog options and script files into one list of actions, refusing bad
 * ones before the dialog is run. buildDialogScript walks the requests in order; a script file goes
 * through parseScriptText, which replaces names by item numbers, parses the actions and checks
 * each against the dialog. A preset becomes either a choice in the presets menu or one fill made
 * from the user's stored values. Actions and labels grow in step, so entry i of one belongs to
 * entry i of the other. Failures leave as exceptions, so a caller never gets a partial script.
 */
#include "dialog_actions.h"

#include <nlohmann/json.hpp>

#include "adm/action_check.h"
#include "cli_error.h"
#include "option_values.h"
#include "platform/atomic_file.h"
#include "platform/closest_names.h"
#include "platform/input_limits.h"
#include "platform/text_number.h"
#include "formats/json_text.h"
#include "core/param_fields.h"
#include "session/record_edits.h"

namespace sl::cli {

using host::DialogScript;
using host::foldForMatch;
using host::ItemKind;
using host::ItemSnapshot;
using host::LiveDialog;
using host::ScriptAction;
using host::ScriptError;

namespace {

// The action keys whose value may be a name instead of an item number. "fill" is not among them
// because its names sit inside pairs, which translateFillNames handles.
constexpr const char* kItemKeys[] = {"set", "toggle", "choose", "press", "drag"};

// Indexes count from zero and messages from one: index 2 of a.json gives "a.json: action 3".
// kNoAction marks an error of the file as a whole, which gets the bare source name.
std::string actionLabel(const std::string& source, std::ptrdiff_t index) {
    if (index == ScriptError::kNoAction) return source;
    return source + ": action " + std::to_string(index + 1);
}

// A field name (the item that edits it) or a button caption, as the script may name items;
// "OK" is the dialog manager's accept button when the plug-in has no item of that caption.
int32_t itemByName(const std::string& name, const LiveDialog& dialog) {
    // A field name is tried before a button caption, so it wins when both fit. A field whose item
    // this dialog lacks does not end the search; the name is still tried as a caption.
    if (const auto* field = host::findParamField(name);
        field != nullptr && field->item != host::kNoItem && dialog.item(field->item))
        return field->item;
    if (const int32_t button = dialog.buttonNamed(name); button != 0) return button;
    // Reached only when buttonNamed found nothing, so a button the plug-in itself calls "OK" comes
    // first. Folding lets "Ok" or " ok " match too.
    if (foldForMatch(name) == "ok" && host::hasManagerAccept(dialog.snapshot())) return SL_ITEM_OK;
    return 0;
}

bool namesItem(const std::string& key) {
    for (const char* itemKey : kItemKeys)
        if (key == itemKey) return true;
    return false;
}

// Zero is itemByName's answer for "no such item"; it becomes an exception here, so it can't reach
// the script as an item number.
int32_t itemNumber(const std::string& name, const std::string& label, const LiveDialog& dialog) {
    const int32_t item = itemByName(name, dialog);
    if (item == 0)
        throw BadInput(label + ": " + host::unknownFieldMessage(name));
    return item;
}

// A fill's [item, value] pairs with the items given by name replaced by their numbers; what
// is no such pair is left for the script parser to refuse.
nlohmann::json translateFillNames(const nlohmann::json& pairs, const std::string& label,
                                  const LiveDialog& dialog) {
    nlohmann::json out = nlohmann::json::array();
    for (const nlohmann::json& pair : pairs) {
        // If lineSets is edited by item 12, ["lineSets", 5] becomes [12, 5]. A pair that already
        // starts with a number is copied as it is.
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string())
            out.push_back({itemNumber(pair[0].get<std::string>(), label, dialog), pair[1]});
        else
            out.push_back(pair);
    }
    return out;
}

// The actions with every item given by name replaced by its number. Built afresh rather than
// edited in place.
nlohmann::json translateNames(const nlohmann::json& actions, const std::string& source,
                              const LiveDialog& dialog) {
    if (!actions.is_array()) return actions;  // the script parser says what is wrong with it
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < actions.size(); ++i) {
        const nlohmann::json& action = actions[i];
        if (!action.is_object()) {
            // Copied rather than dropped, so that positions in `out` stay equal to positions in
            // the file and the index in a parser error still labels the right action.
            out.push_back(action);
            continue;
        }
        const std::string label = actionLabel(source, static_cast<std::ptrdiff_t>(i));
        nlohmann::json translated = nlohmann::json::object();
        for (const auto& [key, value] : action.items()) {
            // A "fill" that is not an array falls through to the plain copy below, and so does an
            // item key whose value is already a number. A string under any other key stays text
            // and is not looked up as a name.
            if (key == "fill" && value.is_array()) {
                translated.emplace(key, translateFillNames(value, label, dialog));
            } else if (namesItem(key) && value.is_string()) {
                translated.emplace(key, itemNumber(value.get<std::string>(), label, dialog));
            } else {
                translated.emplace(key, value);
            }
        }
        out.push_back(std::move(translated));
    }
    return out;
}

// What the headless front end would refuse once the dialog runs, refused now instead.
void checkAction(const ScriptAction& action, const LiveDialog& dialog, const std::string& label) {
    if (auto refused = host::actionRefusal(action, dialog.snapshot()))
        throw BadInput(label + ": " + *refused);
}

// Accept and cancel end the dialog, and so does pressing item 1 (the accept item) or item 2
// (the cancel item): the dialog manager closes the run with that item's number.
bool endsDialog(const ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    if (action.kind == Kind::Press)
        return action.item == SL_ITEM_OK || action.item == SL_ITEM_CANCEL;
    return action.kind == Kind::Accept || action.kind == Kind::Cancel;
}

}  // namespace

DialogScript parseScriptText(const std::string& text, const std::string& source,
                             const LiveDialog& dialog) {
    // This check gets the raw text first, so what it refuses never reaches the JSON parser.
    if (const auto shape = host::checkJsonShape(text, source); !shape)
        throw BadInput(shape.error());
    nlohmann::json actions;
    try {
        actions = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw BadInput(host::syntaxError(source, text, e.byte, e.what(), "not valid JSON: "));
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser throws out_of_range for a number no double can hold, such as 1e999. Unlike
        // parse_error, that exception carries no byte position, so only the text and the message
        // can be passed on.
        throw BadInput(host::numberRangeError(source, text, e.what()));
    }
    // Names are resolved for the whole file before any action is parsed, so an unknown name in
    // action 5 is reported ahead of a malformed action 2.
    auto parsed = host::scriptFromJson(translateNames(actions, source, dialog));
    if (!parsed)
        throw BadInput(actionLabel(source, parsed.error().index()) + ": " +
                       parsed.error().message());
    DialogScript script = std::move(parsed).value();
    for (size_t i = 0; i < script.actions.size(); ++i) {
        const std::string label = actionLabel(source, static_cast<std::ptrdiff_t>(i));
        // Looking one action back is enough, because the loop throws at the first action that
        // follows an ending one. For an accept followed by a press, the message names action 2.
        if (i > 0 && endsDialog(script.actions[i - 1]))
            throw BadInput(label + " comes after the dialog has ended (" +
                           host::describe(script.actions[i - 1]) + ")");
        checkAction(script.actions[i], dialog, label);
    }
    return script;
}

// The menu is found through the presetIndex field, not by a caption. A missing item, or one that
// is not a popup list, counts as a failure of the plug-in (exit status 2), not as the user's
// mistake.
const host::ItemSnapshot& presetsMenu(const LiveDialog& dialog) {
    const auto* field = host::findParamField("presetIndex");
    const ItemSnapshot* menu = field ? dialog.item(field->item) : nullptr;
    if (menu == nullptr || menu->kind != ItemKind::PopupList)
        throw HostFailure("the dialog has no presets menu");
    return *menu;
}

const host::EntrySnapshot* builtInPreset(const LiveDialog& dialog, const std::string& name) {
    return LiveDialog::findEntry(presetsMenu(dialog), name);
}

namespace {

// A user's preset as one fill of the items: every setting a value item shows, except the
// ones that are not part of a preset (the presets menu itself and the view zoom, whose
// procedures are their own) and fields no item shows.
ScriptAction userPresetFill(const UserPreset& preset, const LiveDialog& dialog) {
    // The record starts from the dialog's defaults, so a setting that applyTo leaves alone goes
    // into the fill with its default value. The fill therefore sets each eligible field the dialog
    // shows, whatever was set by earlier actions.
    FilterParams record = dialog.defaults();
    preset.values.applyTo(record);
    std::vector<host::ItemValue> values;
    for (const host::ParamField& field : host::paramFields()) {
        if (field.item == host::kNoItem || field.name == "presetIndex" ||
            field.name == "viewZoom")
            continue;
        const ItemSnapshot* item = dialog.item(field.item);
        // The field table can name an item this dialog does not have; a fill of it would have no
        // target, so the field is left out.
        if (item == nullptr) continue;
        const double value = field.type == host::FieldType::Real
                                 ? static_cast<double>(host::getRealField(record, field))
                                 : host::getIntField(record, field);
        values.push_back({field.item, value});
    }
    return ScriptAction::fill(std::move(values));
}

}  // namespace

LabelledScript buildDialogScript(const std::vector<ActionRequest>& requests,
                                 const LiveDialog& dialog, const UserPresets& userPresets) {
    LabelledScript out;
    // Requests add their actions through here, which keeps actions and labels the same length.
    // Only the last action needs testing: `--cancel --tumble` throws on "--tumble", and a script
    // file that ends in accept refuses any option after it in the same way.
    auto add = [&](ScriptAction action, const std::string& from) {
        if (!out.script.actions.empty() && endsDialog(out.script.actions.back()))
            throw BadInput(from + " comes after the dialog has ended (" +
                           host::describe(out.script.actions.back()) + ")");
        out.script.actions.push_back(std::move(action));
        out.labels.push_back(from);
    };
    // The option itself is valid, so a dialog without the button is reported as HostFailure, not
    // BadInput.
    auto button = [&](const char* caption, const char* option) {
        const int32_t id = dialog.buttonNamed(caption);
        if (id == 0)
            throw HostFailure(std::string("the dialog has no \"") + caption + "\" button for " +
                              option);
        return id;
    };
    for (const ActionRequest& request : requests) {
        switch (request.kind) {
            case ActionRequest::Kind::Set: {
                auto action = host::assignmentAction(request.value, dialog);
                // raise picks the exception, and with it the exit status, from the cause stored in
                // the error.
                if (!action) raise(action.error());
                add(std::move(action).value(), "--set " + request.value);
                break;
            }
            case ActionRequest::Kind::Preset: {
                const std::string label = "--preset " + request.value;
                // Built-in presets are asked first, so a user's preset called "7" can't be reached
                // here while a built-in one has the id 7.
                if (const host::EntrySnapshot* entry = builtInPreset(dialog, request.value)) {
                    add(ScriptAction::chooseId(presetsMenu(dialog).id, entry->id), label);
                } else if (const UserPreset* own = userPresets.find(request.value)) {
                    add(userPresetFill(*own, dialog), label);
                } else {
                    std::string mine;
                    std::vector<std::string> names;
                    // Entry texts may carry a leading blank; it is trimmed so that the names
                    // offered as hints look like the ones people type.
                    for (const host::EntrySnapshot& each : presetsMenu(dialog).entries)
                        names.emplace_back(host::trimBlanks(each.text));
                    for (const UserPreset& preset : userPresets.presets()) {
                        // The inner brackets are needed: they make a std::string first, where
                        // joining from left to right would add two char pointers and not compile.
                        mine += (mine.empty() ? "" : ", ") + ("'" + preset.name + "'");
                        names.push_back(preset.name);
                    }
                    const std::string hint = host::didYouMean(request.value, names);
                    // A close match gets the short message with the hint alone; the full lists are
                    // printed only when nothing is near.
                    if (!hint.empty())
                        throw BadInput("--preset: no preset '" + request.value + "'; " + hint);
                    throw BadInput(
                        "--preset: no preset '" + request.value +
                        "'; the presets are: " + LiveDialog::entryList(presetsMenu(dialog)) +
                        (mine.empty() ? "" : "; your own: " + mine));
                }
                break;
            }
            case ActionRequest::Kind::Tumble:
                add(ScriptAction::press(button("Tumble", "--tumble")), "--tumble");
                break;
            case ActionRequest::Kind::Shuffle:
                add(ScriptAction::press(button("Shuffle", "--shuffle")), "--shuffle");
                break;
            case ActionRequest::Kind::Cancel: add(ScriptAction::cancel(), "--cancel"); break;
            case ActionRequest::Kind::Script: {
                auto text = host::readWholeFile(request.value, host::kMaxDialogScriptBytes);
                // The next line reads text.value(), so this relies on refuseFile not returning.
                if (!text) refuseFile("--dialog-script", request.value, text.error());
                const auto actions = parseScriptText(text.value(), request.value, dialog).actions;
                // The file's actions pass through `add` one by one, so the rule about ending the
                // dialog also holds between this file and the options before it. The labels count
                // within the file and start again at 1 for the next one.
                for (size_t i = 0; i < actions.size(); ++i)
                    add(actions[i], "--dialog-script " +
                                        actionLabel(request.value, static_cast<std::ptrdiff_t>(i)));
                break;
            }
        }
    }
    // The empty test must come first, since back() on an empty vector is undefined. With no
    // requests at all the script is a single accept, which takes the dialog as it opens; a script
    // that already ends in accept, cancel or a press of item 1 or 2 gets nothing added.
    if (out.script.actions.empty() || !endsDialog(out.script.actions.back())) {
        out.script.actions.push_back(ScriptAction::accept());
        out.labels.push_back("accepting the dialog");
    }
    return out;
}

}  // namespace sl::cli
