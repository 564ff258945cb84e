// The check of a script action against the dialog as it opened, made before the dialog runs:
// the item is there and of the kind the action needs, a chosen entry is one the popup has
// (by the popup-entry rule of adm/popup_entry.h, the rule the running dialog uses too). A
// front end checks a whole script this way so that it is refused before anything is drawn,
// rather than part-way through the dialog. What only the running dialog knows (an item the
// plug-in disables on the way, a dialog that closes early) is the headless front end's to
// refuse.
#pragma once

#include <optional>
#include <string>

#include "adm/dialog_model.h"
#include "adm/dialog_script.h"

namespace sl::host {

// Whether the dialog has the dialog manager's own accept button (item 1, "OK").
bool hasManagerAccept(const DialogSnapshot& dialog);

// Why `action` cannot be carried out on `dialog`, naming the action; empty when it can.
std::optional<std::string> actionRefusal(const ScriptAction& action, const DialogSnapshot& dialog);

}  // namespace sl::host
