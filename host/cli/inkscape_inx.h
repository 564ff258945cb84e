// The Inkscape extension's description (.inx), made from the plug-in's live dialog so that its
// fields, ranges, lists and defaults are the dialog's own: a first page with what the extension
// adds (what to draw, the preset, the seed, the colour model, the fields every dialog page
// shows), then one notebook page per dialog page with the fields that page shows, in the
// dialog's order. The extension's script (stormlace_inkscape.py) reads this file to learn the
// fields and their defaults.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/live_dialog.h"

namespace sl::cli {

// File names of the extension, as Inkscape finds them side by side in its extensions folder.
inline constexpr const char* kInxFileName = "stormlace.inx";
inline constexpr const char* kInkscapeScriptName = "stormlace_inkscape.py";
// One line beside the script: the tool it runs (written when the extension is installed).
inline constexpr const char* kToolPathFileName = "stormlace_inkscape.tool";

// `presets` is the dialog's presets menu; `ownPresets` the names of the user's own presets,
// listed after it; `rules` the dialog's enabling rule of each item that has one ("enabled
// only when linkStep is off", host::enablingRuleOf), which its tooltip gives.
std::string formatInx(const host::LiveDialog& dialog, const host::ItemSnapshot& presets,
                      const std::vector<std::string>& ownPresets = {},
                      const std::map<int32_t, std::string>& rules = {});

}  // namespace sl::cli
