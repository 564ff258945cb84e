#include "dialog_actions.h"

#include <nlohmann/json.hpp>

#include "cli_error.h"
#include "io/atomic_file.h"
#include "io/input_limits.h"
#include "io/json_text.h"
#include "io/param_fields.h"

namespace sl::cli {

using host::DialogScript;
using host::foldForMatch;
using host::ItemKind;
using host::ItemSnapshot;
using host::LiveDialog;
using host::ScriptAction;
using host::ScriptError;

namespace {

constexpr const char* kItemKeys[] = {"set", "toggle", "choose", "press", "drag"};

std::string actionLabel(const std::string& source, std::ptrdiff_t index) {
    if (index == ScriptError::kNoAction) return source;
    return source + ": action " + std::to_string(index + 1);
}

// A field name (the item that edits it) or a button caption, as the script may name items.
int32_t itemByName(const std::string& name, const LiveDialog& dialog) {
    if (const auto* field = host::io::findParamField(name);
        field != nullptr && field->item != host::io::kNoItem && dialog.item(field->item))
        return field->item;
    return dialog.buttonNamed(name);
}

bool namesItem(const std::string& key) {
    for (const char* itemKey : kItemKeys)
        if (key == itemKey) return true;
    return false;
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
            out.push_back(action);
            continue;
        }
        nlohmann::json translated = nlohmann::json::object();
        for (const auto& [key, value] : action.items()) {
            if (!namesItem(key) || !value.is_string()) {
                translated.emplace(key, value);
                continue;
            }
            const std::string name = value.get<std::string>();
            const int32_t item = itemByName(name, dialog);
            if (item == 0)
                throw BadInput(actionLabel(source, static_cast<std::ptrdiff_t>(i)) +
                               ": unknown field '" + name +
                               "'; the fields are: " + host::io::paramFieldNames());
            translated.emplace(key, item);
        }
        out.push_back(std::move(translated));
    }
    return out;
}

bool entryMatches(const host::EntrySnapshot& entry, const ScriptAction& action) {
    switch (action.chooseBy) {
        case ScriptAction::ChooseBy::Id:
            return entry.id == action.entry;
        case ScriptAction::ChooseBy::Text:
            return entry.text == action.entryText ||
                   foldForMatch(entry.text) == foldForMatch(action.entryText);
        case ScriptAction::ChooseBy::Position:
            return false;
    }
    return false;
}

// What the headless front end would refuse once the dialog runs, refused now instead.
void checkAction(const ScriptAction& action, const LiveDialog& dialog, const std::string& label) {
    using Kind = ScriptAction::Kind;
    if (action.kind == Kind::Zoom || action.kind == Kind::Accept || action.kind == Kind::Cancel)
        return;
    const ItemSnapshot* item = dialog.item(action.item);
    if (item == nullptr)
        throw BadInput(label + ": the dialog has no item " + std::to_string(action.item));
    const std::string what = host::describe(action);
    auto require = [&](bool ok, const char* kind) {
        if (!ok)
            throw BadInput(label + ": cannot " + what + ": item " + std::to_string(action.item) +
                           " is not " + kind);
    };
    switch (action.kind) {
        case Kind::Set:
            require(item->kind == ItemKind::SpinEdit, "a value field");
            break;
        case Kind::Toggle:
            require(item->kind == ItemKind::TextCheckBox, "a check box");
            break;
        case Kind::Press:
            require(host::isPushButton(item->kind), "a button");
            break;
        case Kind::Drag:
            require(item->kind == ItemKind::PicturePushButton && item->trackProc != nullptr,
                    "a drag-adjust button");
            break;
        case Kind::Choose: {
            require(item->kind == ItemKind::PopupList, "a popup menu");
            bool found = false;
            if (action.chooseBy == ScriptAction::ChooseBy::Position)
                found =
                    action.entry >= 0 && static_cast<size_t>(action.entry) < item->entries.size();
            else
                for (const auto& entry : item->entries)
                    found = found || entryMatches(entry, action);
            if (!found)
                throw BadInput(label + ": cannot " + what +
                               ": the popup has no such entry; its "
                               "entries are: " +
                               LiveDialog::entryList(*item));
            break;
        }
        default:
            break;
    }
}

bool endsDialog(const ScriptAction& action) {
    return action.kind == ScriptAction::Kind::Accept || action.kind == ScriptAction::Kind::Cancel;
}

}  // namespace

DialogScript parseScriptText(const std::string& text, const std::string& source,
                             const LiveDialog& dialog) {
    if (const auto shape = host::io::checkJsonShape(text, source); !shape)
        throw BadInput(shape.error());
    nlohmann::json actions;
    try {
        actions = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw BadInput(host::io::syntaxError(source, text, e.byte, e.what(), "not valid JSON: "));
    }
    auto parsed = host::scriptFromJson(translateNames(actions, source, dialog));
    if (!parsed)
        throw BadInput(actionLabel(source, parsed.error().index()) + ": " +
                       parsed.error().message());
    DialogScript script = std::move(parsed).value();
    for (size_t i = 0; i < script.actions.size(); ++i)
        checkAction(script.actions[i], dialog, actionLabel(source, static_cast<std::ptrdiff_t>(i)));
    return script;
}

DialogScript buildDialogScript(const std::vector<ActionRequest>& requests,
                               const LiveDialog& dialog) {
    DialogScript script;
    auto add = [&](ScriptAction action, const std::string& from) {
        if (!script.actions.empty() && endsDialog(script.actions.back()))
            throw BadInput(from + " comes after the dialog has ended (" +
                           host::describe(script.actions.back()) + ")");
        script.actions.push_back(std::move(action));
    };
    auto button = [&](const char* caption, const char* option) {
        const int32_t id = dialog.buttonNamed(caption);
        if (id == 0)
            throw HostFailure(std::string("the dialog has no \"") + caption + "\" button for " +
                              option);
        return id;
    };
    for (const ActionRequest& request : requests) {
        switch (request.kind) {
            case ActionRequest::Kind::Preset: {
                const auto* field = host::io::findParamField("presetIndex");
                const ItemSnapshot* menu = field ? dialog.item(field->item) : nullptr;
                if (menu == nullptr || menu->kind != ItemKind::PopupList)
                    throw HostFailure("the dialog has no presets menu for --preset");
                const host::EntrySnapshot* entry = LiveDialog::findEntry(*menu, request.value);
                if (entry == nullptr)
                    throw BadInput("--preset: no preset '" + request.value +
                                   "'; the presets are: " + LiveDialog::entryList(*menu));
                add(ScriptAction::chooseId(menu->id, entry->id), "--preset " + request.value);
                break;
            }
            case ActionRequest::Kind::Tumble:
                add(ScriptAction::press(button("Tumble", "--tumble")), "--tumble");
                break;
            case ActionRequest::Kind::Shuffle:
                add(ScriptAction::press(button("Shuffle", "--shuffle")), "--shuffle");
                break;
            case ActionRequest::Kind::Cancel:
                add(ScriptAction::cancel(), "--cancel");
                break;
            case ActionRequest::Kind::Script: {
                auto text =
                    host::io::readWholeFile(request.value, host::io::kMaxDialogScriptBytes);
                if (!text) throw BadInput(text.error());
                for (ScriptAction& action :
                     parseScriptText(text.value(), request.value, dialog).actions)
                    add(std::move(action), "--dialog-script " + request.value);
                break;
            }
        }
    }
    if (script.actions.empty() || !endsDialog(script.actions.back()))
        script.actions.push_back(ScriptAction::accept());
    return script;
}

}  // namespace sl::cli
