// The user's own presets: records saved by name with --save-preset and chosen with --preset
// like the plug-in's built-in ones (which come first when a name is both). They live in one
// versioned JSON file in the user's configuration folder:
//
//   $XDG_CONFIG_HOME/stormlace/presets.json   (~/.config/stormlace/presets.json without it)
//   {"format": "stormlace-presets", "version": 1,
//    "presets": [{"name": "Mine", "fields": {...the readable record, formats/param_json.h...}}]}
#pragma once

#include <string>
#include <vector>

#include "formats/param_json.h"

namespace sl::cli {

struct UserPreset {
    std::string name;
    host::ParamValues values;  // the settings it names
};

class UserPresets {
public:
    // The user's file; none yet is an empty list. Throws BadInput for a file that cannot be
    // read or is damaged (naming it), or when there is no configuration folder to look in.
    static UserPresets load();

    const std::string& path() const { return path_; }
    const std::vector<UserPreset>& presets() const { return presets_; }
    // The preset with that name (blanks around it and case do not matter), or null.
    const UserPreset* find(const std::string& name) const;

    // Adds the record's settings under `name`, replacing a preset of that name, and gives the
    // file's new text for path(), having made the file's folder; the caller writes it with the
    // run's other files. Throws BadInput when the folder cannot be made.
    std::string savedText(const std::string& name, const FilterParams& record);

private:
    std::string path_;
    std::vector<UserPreset> presets_;
};

// Throws BadInput unless `name` can name a preset: not empty, at most 100 characters, no path
// separators ('/' or '\'), no control characters, and UTF-8.
void checkPresetName(const std::string& name);

}  // namespace sl::cli
