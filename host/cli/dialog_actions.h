// The dialog actions of `stormlace generate` (--preset, --tumble, --shuffle, --dialog-script,
// --cancel) as one script for the headless front end, checked against the live dialog before
// the dialog opens.
#pragma once

#include <string>
#include <vector>

#include "adm/dialog_script.h"
#include "session/live_dialog.h"

namespace sl::cli {

struct ActionRequest {
    enum class Kind { Preset, Tumble, Shuffle, Script, Cancel };
    Kind kind = Kind::Cancel;
    std::string value;  // Preset: the preset's name or id; Script: the file
};

// The requests in command-line order, then accept unless the last one cancels. Throws
// BadInput for an unknown preset, a script file that cannot be read or is refused (with the
// position of the bad action), or an action after one that ends the dialog.
host::DialogScript buildDialogScript(const std::vector<ActionRequest>& requests,
                                     const host::LiveDialog& dialog);

// A script file's actions with field names translated to item numbers and every action checked
// against the dialog's items; `source` names the file in messages.
host::DialogScript parseScriptText(const std::string& text, const std::string& source,
                                   const host::LiveDialog& dialog);

}  // namespace sl::cli
