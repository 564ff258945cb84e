#include "adm/dialog_script.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sl::host {

using nlohmann::json;

ScriptError::ScriptError(std::ptrdiff_t index, const std::string& message)
    : std::runtime_error(index == kNoAction
                             ? "dialog script: " + message
                             : "dialog script action " + std::to_string(index) + ": " + message),
      index_(index),
      message_(message) {}

// ---- building actions ------------------------------------------------------------------------

ScriptAction ScriptAction::set(int32_t item, double value) {
    ScriptAction a;
    a.kind = Kind::Set;
    a.item = item;
    a.value = value;
    return a;
}

ScriptAction ScriptAction::toggle(int32_t item) {
    ScriptAction a;
    a.kind = Kind::Toggle;
    a.item = item;
    return a;
}

ScriptAction ScriptAction::toggleTo(int32_t item, bool state) {
    ScriptAction a = toggle(item);
    a.hasState = true;
    a.state = state;
    return a;
}

ScriptAction ScriptAction::choosePosition(int32_t item, int32_t position) {
    ScriptAction a;
    a.kind = Kind::Choose;
    a.item = item;
    a.chooseBy = ChooseBy::Position;
    a.entry = position;
    return a;
}

ScriptAction ScriptAction::chooseId(int32_t item, int32_t id) {
    ScriptAction a = choosePosition(item, id);
    a.chooseBy = ChooseBy::Id;
    return a;
}

ScriptAction ScriptAction::chooseText(int32_t item, std::string text) {
    ScriptAction a;
    a.kind = Kind::Choose;
    a.item = item;
    a.chooseBy = ChooseBy::Text;
    a.entryText = std::move(text);
    return a;
}

ScriptAction ScriptAction::press(int32_t item) {
    ScriptAction a;
    a.kind = Kind::Press;
    a.item = item;
    return a;
}

ScriptAction ScriptAction::drag(int32_t item, SLRealPoint to, bool button) {
    ScriptAction a;
    a.kind = Kind::Drag;
    a.item = item;
    a.to = to;
    a.button = button;
    return a;
}

ScriptAction ScriptAction::zoom(double percent) {
    ScriptAction a;
    a.kind = Kind::Zoom;
    a.value = percent;
    return a;
}

ScriptAction ScriptAction::accept() {
    return ScriptAction{};
}

ScriptAction ScriptAction::cancel() {
    ScriptAction a;
    a.kind = Kind::Cancel;
    return a;
}

// ---- parsing ---------------------------------------------------------------------------------

namespace {

struct ActionParser {
    const json& object;
    std::ptrdiff_t index;

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(index, message); }

    const json& field(const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) fail(std::string("missing \"") + key + "\"");
        return *it;
    }

    int32_t integer(const char* key, const json& value) const {
        if (value.is_number_integer()) {
            auto v = value.get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
            fail(std::string("\"") + key + "\" is out of range");
        }
        if (value.is_number_unsigned()) fail(std::string("\"") + key + "\" is out of range");
        if (value.is_number_float()) {
            double d = value.get<double>();
            if (std::trunc(d) == d && d >= INT32_MIN && d <= INT32_MAX)
                return static_cast<int32_t>(d);
        }
        fail(std::string("\"") + key + "\" must be an integer");
    }

    double number(const char* key, const json& value) const {
        if (!value.is_number()) fail(std::string("\"") + key + "\" must be a number");
        double d = value.get<double>();
        if (!std::isfinite(d)) fail(std::string("\"") + key + "\" must be finite");
        return d;
    }

    bool boolean(const char* key, const json& value) const {
        if (!value.is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
        return value.get<bool>();
    }

    void onlyKeys(std::initializer_list<const char*> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* key : allowed) known = known || it.key() == key;
            if (!known) fail("unexpected \"" + it.key() + "\"");
        }
    }

    ScriptAction parse() const {
        if (object.contains("set")) {
            onlyKeys({"set", "value"});
            return ScriptAction::set(integer("set", field("set")), number("value", field("value")));
        }
        if (object.contains("toggle")) {
            onlyKeys({"toggle", "value"});
            int32_t item = integer("toggle", field("toggle"));
            if (object.contains("value"))
                return ScriptAction::toggleTo(item, boolean("value", object["value"]));
            return ScriptAction::toggle(item);
        }
        if (object.contains("choose")) {
            onlyKeys({"choose", "entry", "id"});
            int32_t item = integer("choose", field("choose"));
            bool byEntry = object.contains("entry");
            bool byId = object.contains("id");
            if (byEntry == byId) fail("give exactly one of \"entry\" and \"id\"");
            if (byId) return ScriptAction::chooseId(item, integer("id", object["id"]));
            const json& entry = object["entry"];
            if (entry.is_string()) return ScriptAction::chooseText(item, entry.get<std::string>());
            if (!entry.is_number()) fail("\"entry\" must be a position or a text");
            return ScriptAction::choosePosition(item, integer("entry", entry));
        }
        if (object.contains("press")) {
            onlyKeys({"press"});
            return ScriptAction::press(integer("press", field("press")));
        }
        if (object.contains("drag")) {
            onlyKeys({"drag", "to", "button"});
            int32_t item = integer("drag", field("drag"));
            const json& to = field("to");
            if (!to.is_array() || to.size() != 2) fail("\"to\" must be a list of two numbers");
            SLRealPoint point{static_cast<SLReal>(number("to", to[0])),
                              static_cast<SLReal>(number("to", to[1]))};
            bool button = object.contains("button") ? boolean("button", object["button"]) : true;
            return ScriptAction::drag(item, point, button);
        }
        if (object.contains("zoom")) {
            onlyKeys({"zoom"});
            return ScriptAction::zoom(number("zoom", field("zoom")));
        }
        if (object.contains("accept") || object.contains("cancel")) {
            fail("write accept and cancel as the strings \"accept\" and \"cancel\"");
        }
        fail("unknown action");
    }
};

}  // namespace

DialogScript scriptFromJson(const json& actions) {
    if (!actions.is_array())
        throw ScriptError(ScriptError::kNoAction, "the script must be a list of actions");
    DialogScript script;
    bool closed = false;
    for (size_t i = 0; i < actions.size(); ++i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        const json& action = actions[i];
        if (closed)
            throw ScriptError(index, "action after the dialog has been accepted or cancelled");
        if (action.is_string()) {
            const std::string& word = action.get_ref<const std::string&>();
            if (word == "accept") {
                script.actions.push_back(ScriptAction::accept());
            } else if (word == "cancel") {
                script.actions.push_back(ScriptAction::cancel());
            } else {
                throw ScriptError(index, "unknown action \"" + word + "\"");
            }
            closed = true;
            continue;
        }
        if (!action.is_object())
            throw ScriptError(index, "an action must be an object or a string");
        script.actions.push_back(ActionParser{action, index}.parse());
    }
    return script;
}

DialogScript parseDialogScript(std::string_view text) {
    json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) throw ScriptError(ScriptError::kNoAction, "not valid JSON");
    return scriptFromJson(parsed);
}

json toJson(const DialogScript& script) {
    json list = json::array();
    for (const ScriptAction& a : script.actions) {
        switch (a.kind) {
            case ScriptAction::Kind::Set:
                list.push_back({{"set", a.item}, {"value", a.value}});
                break;
            case ScriptAction::Kind::Toggle:
                if (a.hasState) {
                    list.push_back({{"toggle", a.item}, {"value", a.state}});
                } else {
                    list.push_back({{"toggle", a.item}});
                }
                break;
            case ScriptAction::Kind::Choose:
                if (a.chooseBy == ScriptAction::ChooseBy::Text) {
                    list.push_back({{"choose", a.item}, {"entry", a.entryText}});
                } else if (a.chooseBy == ScriptAction::ChooseBy::Id) {
                    list.push_back({{"choose", a.item}, {"id", a.entry}});
                } else {
                    list.push_back({{"choose", a.item}, {"entry", a.entry}});
                }
                break;
            case ScriptAction::Kind::Press: list.push_back({{"press", a.item}}); break;
            case ScriptAction::Kind::Drag:
                list.push_back({{"drag", a.item},
                                {"to", {static_cast<double>(a.to.h), static_cast<double>(a.to.v)}},
                                {"button", a.button}});
                break;
            case ScriptAction::Kind::Zoom: list.push_back({{"zoom", a.value}}); break;
            case ScriptAction::Kind::Accept: list.push_back("accept"); break;
            case ScriptAction::Kind::Cancel: list.push_back("cancel"); break;
        }
    }
    return list;
}

std::string describe(const ScriptAction& a) {
    std::ostringstream out;
    switch (a.kind) {
        case ScriptAction::Kind::Set: out << "set item " << a.item << " to " << a.value; break;
        case ScriptAction::Kind::Toggle:
            out << "toggle item " << a.item;
            if (a.hasState) out << (a.state ? " on" : " off");
            break;
        case ScriptAction::Kind::Choose:
            out << "choose in item " << a.item;
            if (a.chooseBy == ScriptAction::ChooseBy::Text) {
                out << " the entry \"" << a.entryText << "\"";
            } else if (a.chooseBy == ScriptAction::ChooseBy::Id) {
                out << " the entry with id " << a.entry;
            } else {
                out << " the entry at position " << a.entry;
            }
            break;
        case ScriptAction::Kind::Press: out << "press item " << a.item; break;
        case ScriptAction::Kind::Drag:
            out << "drag item " << a.item << " to (" << a.to.h << ", " << a.to.v << ")"
                << (a.button ? " with the button held" : " without the button");
            break;
        case ScriptAction::Kind::Zoom: out << "set the zoom to " << a.value; break;
        case ScriptAction::Kind::Accept: out << "accept"; break;
        case ScriptAction::Kind::Cancel: out << "cancel"; break;
    }
    return out.str();
}

}  // namespace sl::host
