// Scripts of user actions for the headless front end.
//
// JSON form: a list of actions, each an object naming its action by key, or a bare string:
//   {"set": 9, "value": 120}            type 120 into spin field 9 (clamped, then notify)
//   {"toggle": 61}                      click check box 61 (flips it, then notify)
//   {"toggle": 61, "value": true}       click only if the box is not already in that state
//   {"choose": 46, "entry": 8}          choose the entry at position 8 of popup 46
//   {"choose": 46, "id": 8}             ... the entry whose id is 8
//   {"choose": 46, "entry": "Circle1"}  ... the entry with that text (exact, else ignoring
//                                       surrounding blanks and case)
//   {"press": 80}                       press push button 80 (notify; item 2 cancels)
//   {"drag": 162, "to": [300, 400], "button": true}
//                                       mouse down, drag and up on item 162 with the pointer
//                                       at artwork point (300, 400); "button" (default true)
//                                       says whether the events carry SL_MODIFIER_BUTTON_DOWN
//   {"zoom": 50}                        type 50 into the dialog's view zoom field
//   {"fill": [[5, 12], [46, 8]]}        put several values in at once, as a front end's own
//                                       presets do: item 5 takes 12, popup 46 the entry whose
//                                       id is 8, without notifications; then the first item
//                                       is notified once, as the user's change
//   "accept"  /  "cancel"               end the dialog (Enter / Escape); must come last
// Items are item numbers. A script with no closing action accepts when its actions run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/result.h"
#include "sl_sdk.h"

namespace sl::host {

// One item's new value in a Fill action.
struct ItemValue {
    int32_t item = 0;
    double value = 0.0;
};

struct ScriptAction {
    enum class Kind { Set, Toggle, Choose, Press, Drag, Zoom, Fill, Accept, Cancel };
    enum class ChooseBy { Position, Id, Text };

    Kind kind = Kind::Accept;
    int32_t item = 0;       // every kind but Zoom, Accept, Cancel
    double value = 0.0;     // Set, Zoom
    bool hasState = false;  // Toggle: click only towards `state`
    bool state = false;
    ChooseBy chooseBy = ChooseBy::Position;  // Choose
    int32_t entry = 0;                       // Choose by position or id
    std::string entryText;                   // Choose by text
    SLRealPoint to{};                        // Drag: artwork point
    bool button = true;                      // Drag: events carry SL_MODIFIER_BUTTON_DOWN
    std::vector<ItemValue> fills;            // Fill: in order; popups take an entry id

    static ScriptAction set(int32_t item, double value);
    static ScriptAction toggle(int32_t item);
    static ScriptAction toggleTo(int32_t item, bool state);
    static ScriptAction choosePosition(int32_t item, int32_t position);
    static ScriptAction chooseId(int32_t item, int32_t id);
    static ScriptAction chooseText(int32_t item, std::string text);
    static ScriptAction press(int32_t item);
    static ScriptAction drag(int32_t item, SLRealPoint to, bool button = true);
    static ScriptAction zoom(double percent);
    static ScriptAction fill(std::vector<ItemValue> values);
    static ScriptAction accept();
    static ScriptAction cancel();
};

struct DialogScript {
    std::vector<ScriptAction> actions;
};

// A refused script or action. `index` is the position of the bad action in the list, or
// kNoAction when the text as a whole is bad (not JSON, not a list).
class ScriptError {
public:
    static constexpr std::ptrdiff_t kNoAction = -1;
    ScriptError() = default;
    // `disabledItem`: the refusal is that this item was disabled when the action came.
    ScriptError(std::ptrdiff_t index, std::string message, int32_t disabledItem = 0);
    std::ptrdiff_t index() const { return index_; }
    const std::string& message() const { return message_; }  // without the index
    int32_t disabledItem() const { return disabledItem_; }   // 0 for other refusals
    // "dialog script action 3: message" for the action at index 2 (numbered from 1, as the
    // tool numbers them), or "dialog script: message" for the whole text.
    std::string what() const;

private:
    std::ptrdiff_t index_ = kNoAction;
    std::string message_;
    int32_t disabledItem_ = 0;
};

using ScriptResult = Result<DialogScript, ScriptError>;

// Parse a script; fails for text that is not JSON, a top level that is not a list, an
// unknown action, a value of the wrong type, or an action after accept/cancel.
ScriptResult parseDialogScript(std::string_view text);
ScriptResult scriptFromJson(const nlohmann::json& actions);
// The JSON form of a script (parses back to the same actions).
nlohmann::json toJson(const DialogScript& script);
// One line naming the action, e.g. "set item 9 to 120", for messages and transcripts.
std::string describe(const ScriptAction& action);

}  // namespace sl::host
