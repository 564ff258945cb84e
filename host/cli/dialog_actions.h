// The dialog-shaping options of `stormlace generate` (--set, --preset, --tumble, --shuffle,
// --dialog-script, --cancel) as one script for the headless front end, checked against the
// live dialog before the dialog opens: a --set is typed into its item as a user would, a
// preset is chosen in the presets menu (the user's own presets fill the items at once).
#pragma once

#include <string>
#include <vector>

#include "adm/dialog_script.h"
#include "session/live_dialog.h"
#include "session/user_presets.h"

namespace sl::cli {

using host::UserPreset;
using host::UserPresets;

struct ActionRequest {
    enum class Kind { Set, Preset, Tumble, Shuffle, Script, Cancel };
    Kind kind = Kind::Cancel;
    std::string value;  // Set: FIELD=VALUE; Preset: the preset's name or id; Script: the file
};

// A script and, for each of its actions, the option it came from ("--set lineSets=5",
// "--dialog-script a.json: action 3"), to say which one the dialog refused.
struct LabelledScript {
    host::DialogScript script;
    std::vector<std::string> labels;
};

// The requests in command-line order, then accept unless the last one ends the dialog.
// Presets: the dialog's built-in ones by name or id first, then `userPresets` by name. Throws
// BadInput for a bad --set, an unknown preset, a script file that cannot be read or is
// refused (with the position of the bad action), or an action after one that ends the dialog.
LabelledScript buildDialogScript(const std::vector<ActionRequest>& requests,
                                 const host::LiveDialog& dialog, const UserPresets& userPresets);

// A script file's actions with field names translated to item numbers and every action checked
// against the dialog's items; `source` names the file in messages.
host::DialogScript parseScriptText(const std::string& text, const std::string& source,
                                   const host::LiveDialog& dialog);

// The built-in preset entry `name` names (by text or id), or null.
const host::EntrySnapshot* builtInPreset(const host::LiveDialog& dialog, const std::string& name);
// The presets menu of the dialog; throws HostFailure when it has none.
const host::ItemSnapshot& presetsMenu(const host::LiveDialog& dialog);

}  // namespace sl::cli
