/*
 * Turns a list of dialog actions written in JSON into a DialogScript, and a script back into JSON
 * or a readable line per action. Text enters through parseDialogScript, which hands the parsed
 * list to scriptFromJson; that reads the two closing words itself and passes objects to an
 * ActionParser, whose branches build their result with the ScriptAction factories. Refusals travel
 * back as ScriptError values carrying the action's position, and the first one ends the reading
 * with no partial script returned. toJson writes the same keys the parser reads, so the two must
 * change together. Nothing here touches a dialog: whether an item or entry exists is not checked.
 */
#include "adm/dialog_script.h"

#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sl::host {

using nlohmann::json;

ScriptError::ScriptError(std::ptrdiff_t index, std::string message, int32_t disabledItem)
    : index_(index), message_(std::move(message)), disabledItem_(disabledItem) {}

// kNoAction marks a fault of the script as a whole, where no action can be named. Otherwise the
// stored index counts from 0, so index 2 reads "dialog script action 3: ...".
std::string ScriptError::what() const {
    if (index_ == kNoAction) return "dialog script: " + message_;
    // Numbered from 1, as the tool's messages number a script's actions.
    return "dialog script action " + std::to_string(index_ + 1) + ": " + message_;
}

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

// Builds on toggle and then sets both fields. hasState has to go with state, since toJson and
// describe look at state only when hasState is true; without it this would read as a plain toggle.
ScriptAction ScriptAction::toggleTo(int32_t item, bool state) {
    ScriptAction a = toggle(item);
    a.hasState = true;
    a.state = state;
    return a;
}

// The entry field holds a position here and an id in chooseId, so its number means nothing without
// chooseBy.
ScriptAction ScriptAction::choosePosition(int32_t item, int32_t position) {
    ScriptAction a;
    a.kind = Kind::Choose;
    a.item = item;
    a.chooseBy = ChooseBy::Position;
    a.entry = position;
    return a;
}

// Borrows choosePosition to fill kind, item and entry, then changes chooseBy, so that the number
// is read as an id.
ScriptAction ScriptAction::chooseId(int32_t item, int32_t id) {
    ScriptAction a = choosePosition(item, id);
    a.chooseBy = ChooseBy::Id;
    return a;
}

// The text goes into entryText; entry keeps its default and must not be read when chooseBy is
// Text.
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

// The percentage shares the value field with Set, and item keeps its default because a zoom names
// no item.
ScriptAction ScriptAction::zoom(double percent) {
    ScriptAction a;
    a.kind = Kind::Zoom;
    a.value = percent;
    return a;
}

ScriptAction ScriptAction::fill(std::vector<ItemValue> values) {
    ScriptAction a;
    a.kind = Kind::Fill;
    a.fills = std::move(values);
    return a;
}

// Relies on a default-made ScriptAction having the kind Accept. If that default changes, this must
// set the kind itself, as cancel does.
ScriptAction ScriptAction::accept() { return ScriptAction{}; }

ScriptAction ScriptAction::cancel() {
    ScriptAction a;
    a.kind = Kind::Cancel;
    return a;
}

// ---- parsing ---------------------------------------------------------------------------------

namespace {

// One action object: every read answers the value or the refusal of the action.
struct ActionParser {
    // Held by reference, so the JSON must outlive the parser; scriptFromJson uses a parser for one
    // expression only. It must be a JSON object, which the caller checks first. Because it is
    // const, indexing it with an absent key is undefined in nlohmann, so optional keys are tested
    // with contains before they are indexed.
    const json& object;
    std::ptrdiff_t index;

    template <class T>
    using Read = Result<T, ScriptError>;

    // Puts the action's position into the error, so the readers need to supply just the message.
    // The Failure converts to whichever Read type the caller returns.
    Failure<ScriptError> refuse(const std::string& message) const {
        return fail(ScriptError(index, message));
    }

    // Answers a pointer into the object rather than a copy; it is good for as long as the JSON
    // itself lives.
    Read<const json*> field(const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) return refuse(std::string("missing \"") + key + "\"");
        return &*it;
    }

    // Item numbers and entry ids are 32-bit integers. nlohmann counts an unsigned number as an
    // integer too, and one above INT64_MAX would wrap in get<int64_t>: it is checked first.
    Read<int32_t> integer(const char* key, const json& value) const {
        // With the limit at 2147483647, a value of 3000000000 is refused here before any narrowing
        // cast.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX))
                return static_cast<int32_t>(value.get<uint64_t>());
            return refuse(std::string("\"") + key + "\" is out of range");
        }
        // Text gives this branch the negative numbers, but JSON built in code may hold a positive
        // signed value too, so both ends of the range are checked.
        if (value.is_number_integer()) {
            auto v = value.get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
            return refuse(std::string("\"") + key + "\" is out of range");
        }
        // A real with no fraction passes as an integer: 3.0 becomes 3, while 3.5 falls through to
        // the refusal below. The range is tested before the cast because converting an
        // out-of-range double to int32_t is undefined. NaN fails the trunc comparison and infinity
        // fails the range.
        if (value.is_number_float()) {
            double d = value.get<double>();
            if (std::trunc(d) == d && d >= INT32_MIN && d <= INT32_MAX)
                return static_cast<int32_t>(d);
        }
        return refuse(std::string("\"") + key + "\" must be an integer");
    }

    // Integers are accepted as well and widened to double. The finite test matters for JSON built
    // in code, which can hold an infinity or NaN that JSON text has no way to write.
    Read<double> number(const char* key, const json& value) const {
        if (!value.is_number()) return refuse(std::string("\"") + key + "\" must be a number");
        double d = value.get<double>();
        if (!std::isfinite(d)) return refuse(std::string("\"") + key + "\" must be finite");
        return d;
    }

    // A number kept as a 32-bit real (a drag's artwork point): finite as a double is not
    // enough, 1e300 would be infinity there.
    Read<SLReal> real(const char* key, const json& value) const {
        const auto d = number(key, value);
        SL_PROPAGATE(d);
        if (std::fabs(d.value()) > static_cast<double>(std::numeric_limits<SLReal>::max()))
            return refuse(std::string("\"") + key + "\" is out of range");
        return static_cast<SLReal>(d.value());
    }

    // Strict: the numbers 0 and 1 are refused, not taken as false and true.
    Read<bool> boolean(const char* key, const json& value) const {
        if (!value.is_boolean())
            return refuse(std::string("\"") + key + "\" must be true or false");
        return value.get<bool>();
    }

    // The required field `key`, read by `read` (integer or number).
    template <class T>
    using Reader = Read<T> (ActionParser::*)(const char*, const json&) const;
    // T is deduced from the member function passed in, so &ActionParser::integer makes this answer
    // an int32_t. The key is handed on to the reader so that its message can name the field.
    template <class T>
    Read<T> required(const char* key, Reader<T> read) const {
        auto found = field(key);
        SL_PROPAGATE(found);
        return (this->*read)(key, *found.value());
    }

    // Refuses misspelt and surplus keys instead of ignoring them. The true it answers carries no
    // information; callers care only about the failure.
    Read<bool> onlyKeys(std::initializer_list<const char*> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* key : allowed) known = known || it.key() == key;
            if (!known) return refuse("unexpected \"" + it.key() + "\"");
        }
        return true;
    }

    // The key that is present names the action, and in most actions its value is the item number.
    // Keys are tried in a fixed order, but an object with two of them is refused whichever comes
    // first: {"set": 1, "value": 2, "press": 3} enters the set branch, where onlyKeys rejects
    // "press".
    Read<ScriptAction> parse() const {
        if (object.contains("set")) {
            SL_PROPAGATE(onlyKeys({"set", "value"}));
            const auto item = required("set", &ActionParser::integer);
            SL_PROPAGATE(item);
            const auto value = required("value", &ActionParser::number);
            SL_PROPAGATE(value);
            return ScriptAction::set(item.value(), value.value());
        }
        if (object.contains("toggle")) {
            SL_PROPAGATE(onlyKeys({"toggle", "value"}));
            const auto item = required("toggle", &ActionParser::integer);
            SL_PROPAGATE(item);
            // An absent "value" is not the same as false: it yields a toggle without a state,
            // which toJson also writes without "value".
            if (!object.contains("value")) return ScriptAction::toggle(item.value());
            const auto state = boolean("value", object["value"]);
            SL_PROPAGATE(state);
            return ScriptAction::toggleTo(item.value(), state.value());
        }
        if (object.contains("choose")) {
            SL_PROPAGATE(onlyKeys({"choose", "entry", "id"}));
            const auto item = required("choose", &ActionParser::integer);
            SL_PROPAGATE(item);
            bool byEntry = object.contains("entry");
            bool byId = object.contains("id");
            // The two flags are equal when both keys are given and when neither is, so this one
            // test refuses both cases.
            if (byEntry == byId) return refuse("give exactly one of \"entry\" and \"id\"");
            if (byId) {
                const auto id = integer("id", object["id"]);
                SL_PROPAGATE(id);
                return ScriptAction::chooseId(item.value(), id.value());
            }
            const json& entry = object["entry"];
            // The JSON type decides the meaning: "entry": 2 is a position, while "entry": "2" is
            // an entry whose text is 2.
            if (entry.is_string())
                return ScriptAction::chooseText(item.value(), entry.get<std::string>());
            // Tested before integer() so that a list or a boolean gets a message naming both
            // accepted forms; a fraction such as 1.5 is left for integer() to refuse.
            if (!entry.is_number()) return refuse("\"entry\" must be a position or a text");
            const auto position = integer("entry", entry);
            SL_PROPAGATE(position);
            return ScriptAction::choosePosition(item.value(), position.value());
        }
        if (object.contains("press")) {
            SL_PROPAGATE(onlyKeys({"press"}));
            const auto item = required("press", &ActionParser::integer);
            SL_PROPAGATE(item);
            return ScriptAction::press(item.value());
        }
        if (object.contains("drag")) {
            SL_PROPAGATE(onlyKeys({"drag", "to", "button"}));
            const auto item = required("drag", &ActionParser::integer);
            SL_PROPAGATE(item);
            const auto to = field("to");
            SL_PROPAGATE(to);
            const json& target = *to.value();
            if (!target.is_array() || target.size() != 2)
                return refuse("\"to\" must be a list of two numbers");
            const auto x = real("to", target[0]);
            SL_PROPAGATE(x);
            const auto y = real("to", target[1]);
            SL_PROPAGATE(y);
            // Without a "button" key the drag counts as made with the button held.
            bool button = true;
            if (object.contains("button")) {
                const auto held = boolean("button", object["button"]);
                SL_PROPAGATE(held);
                button = held.value();
            }
            // The numbers fill the point in member order. toJson writes h first and v second, so h
            // must stay the first member for a drag to read back unchanged.
            return ScriptAction::drag(item.value(), SLRealPoint{x.value(), y.value()}, button);
        }
        if (object.contains("zoom")) {
            SL_PROPAGATE(onlyKeys({"zoom"}));
            const auto percent = required("zoom", &ActionParser::number);
            SL_PROPAGATE(percent);
            return ScriptAction::zoom(percent.value());
        }
        if (object.contains("fill")) {
            SL_PROPAGATE(onlyKeys({"fill"}));
            const json& list = object["fill"];
            if (!list.is_array() || list.empty())
                return refuse("\"fill\" must be a list of [item, value] pairs");
            // Pairs are kept in the order written, and an item named twice keeps both pairs. One
            // bad pair refuses the whole action: [[3, 1.5], [4, "x"]] gives no fill at all.
            std::vector<ItemValue> values;
            for (const json& pair : list) {
                if (!pair.is_array() || pair.size() != 2)
                    return refuse("\"fill\" must be a list of [item, value] pairs");
                const auto item = integer("fill", pair[0]);
                SL_PROPAGATE(item);
                const auto value = number("fill", pair[1]);
                SL_PROPAGATE(value);
                values.push_back({item.value(), value.value()});
            }
            return ScriptAction::fill(std::move(values));
        }
        // Reached when no other action key is present. It catches forms like {"accept": true} with
        // a hint, where "unknown action" would puzzle the writer.
        if (object.contains("accept") || object.contains("cancel"))
            return refuse("write accept and cancel as the strings \"accept\" and \"cancel\"");
        return refuse("unknown action");
    }
};

}  // namespace

// An empty list gives an empty script, and a script need not end with accept or cancel.
ScriptResult scriptFromJson(const json& actions) {
    if (!actions.is_array())
        return fail(ScriptError(ScriptError::kNoAction, "the script must be a list of actions"));
    DialogScript script;
    bool closed = false;
    for (size_t i = 0; i < actions.size(); ++i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        const json& action = actions[i];
        // Checked before the element's type, so anything after a closing word is refused for its
        // place. For ["accept", {"press": 2}] the error has index 1 and is reported as action 2.
        if (closed) {
            return fail(
                ScriptError(index, "action after the dialog has been accepted or cancelled"));
        }
        if (action.is_string()) {
            const std::string& word = action.get_ref<const std::string&>();
            if (word == "accept") {
                script.actions.push_back(ScriptAction::accept());
            } else if (word == "cancel") {
                script.actions.push_back(ScriptAction::cancel());
            } else {
                return fail(ScriptError(index, "unknown action \"" + word + "\""));
            }
            // Only accept and cancel get this far, as an unknown word has already returned.
            closed = true;
            continue;
        }
        if (!action.is_object())
            return fail(ScriptError(index, "an action must be an object or a string"));
        auto parsed = ActionParser{action, index}.parse();
        SL_PROPAGATE(parsed);
        script.actions.push_back(std::move(parsed).value());
    }
    return script;
}

ScriptResult parseDialogScript(std::string_view text) {
    // nlohmann takes a NUL byte for the end of the text, which would leave what follows unread.
    if (text.find('\0') != std::string_view::npos)
        return fail(ScriptError(ScriptError::kNoAction, "not valid JSON: it holds a NUL byte"));
    // The nullptr means no parser callback, and false turns exceptions off: malformed text comes
    // back as a discarded value, which must be tested for before anything else uses it.
    json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return fail(ScriptError(ScriptError::kNoAction, "not valid JSON"));
    return scriptFromJson(parsed);
}

// Uses the forms ActionParser accepts, so a script that keeps the parser's rules can be read back.
// nlohmann turns a braced list of pairs that each start with a string into an object, which is how
// {{"set", 3}, {"value", 1.5}} becomes one action.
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
                // The 32-bit reals are widened to double, so 0.1 may appear as
                // 0.10000000149011612; narrowing that on reading gives the same real again.
                // "button" is written even when it equals the parser's default.
                list.push_back({{"drag", a.item},
                                {"to", {static_cast<double>(a.to.h), static_cast<double>(a.to.v)}},
                                {"button", a.button}});
                break;
            case ScriptAction::Kind::Zoom: list.push_back({{"zoom", a.value}}); break;
            case ScriptAction::Kind::Fill: {
                json pairs = json::array();
                // Each pair starts with a number, so nlohmann keeps it as an array, [3, 1.5],
                // which is the shape the fill branch expects.
                for (const ItemValue& v : a.fills) pairs.push_back({v.item, v.value});
                list.push_back({{"fill", pairs}});
                break;
            }
            // Written as bare strings because the parser refuses accept and cancel as objects.
            case ScriptAction::Kind::Accept: list.push_back("accept"); break;
            case ScriptAction::Kind::Cancel: list.push_back("cancel"); break;
        }
    }
    return list;
}

// For people, not for reading back: the stream's default precision shows six significant digits,
// so a value of 1234567 appears as 1.23457e+06. Use toJson where the exact value matters.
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
        // Gives just the number of pairs, which keeps the line short however long the list is; an
        // item named twice counts twice.
        case ScriptAction::Kind::Fill: out << "fill " << a.fills.size() << " items"; break;
        case ScriptAction::Kind::Accept: out << "accept"; break;
        case ScriptAction::Kind::Cancel: out << "cancel"; break;
    }
    return out.str();
}

}  // namespace sl::host
