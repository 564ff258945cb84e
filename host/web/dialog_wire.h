// The dialog as the page sees it and the actions the page sends back, both as JSON text.
//
// Model: {"title", "resource", "width", "height", "items": [...], "page" (the page shown,
// from 1, or 0: adm/dialog_dressing.h), "accept": {"text", "rect"} or null (the dialog
// manager's own OK button), "ended", "result", "refused" (why the last action was refused,
// or ""), "alert" (what the plug-in's alerts said since the last model, or "")}. Each item:
// {"n" (item number), "kind" ("spin", "check", "popup", "text", "picture", "button", "frame",
// "image", "edit", "other"), "rect" [left, top, right, bottom] in dialog pixels, "text" (as
// the item shows it), "value", "min", "max" (null when unbounded), "decimals", "enabled",
// "visible", "bold", "track" (a picture button with a track procedure: a drag-adjust button),
// "entries" and "active" (popups), "field" (the record field the item edits, or null),
// "tooltip" (what it tells on hover, or "") and "picture" (the name of the picture it shows,
// the page's icons/<name>.png, or "")}: the same dressing as the studio's.
//
// Actions, each one user action of the dialog manager (dialog_manager.h):
//   {"do": "type", "item": 9, "value": 12.5}      a value typed into a spin field (clamped)
//   {"do": "click", "item": 61}                   check box or push button
//   {"do": "choose", "item": 46, "position": 8}   a popup entry
//   {"do": "press" | "move" | "release", "item": 162, "at": [x, y]}
//                                                 the mouse on a drag-adjust button, the
//                                                 pointer at artwork point (x, y)
//   {"do": "accept"}  /  {"do": "cancel"}         Enter / Escape
#pragma once

#include <string>
#include <string_view>

#include "adm/dialog_manager.h"

namespace sl::web {

std::string dialogModel(const host::Dialog& dialog, const std::string& refused,
                        const std::string& alert);

// Carries out one action. Returns "" when the dialog took it, else one line saying why not
// (not JSON, an unknown action or item, a disabled item, ...); nothing changes then.
std::string performAction(host::DialogManager& manager, host::Dialog& dialog,
                          std::string_view action);

}  // namespace sl::web
