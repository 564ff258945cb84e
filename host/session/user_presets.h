// The user's own presets: records saved by name and chosen like the plug-in's built-in ones
// (which come first when a name is both). Every front end uses this one file, so a preset
// saved by the tool (--save-preset), the studio ("Save preset…") or the Inkscape extension
// (which runs the tool) is offered by all of them:
//
//   $XDG_CONFIG_HOME/stormlace/presets.json   (~/.config/stormlace/presets.json without it;
//                                               %APPDATA%\stormlace\presets.json on Windows)
//   {"format": "stormlace-presets", "version": 1,
//    "presets": [{"name": "Mine", "fields": {...the readable record, formats/param_json.h...},
//                 "swatches": [...as the JSON document format has them...]}]}
//
// Reading takes a snapshot of the file. Every change (save, delete, rename) is a
// read-modify-write done under an exclusive lock on "presets.json.lock" beside it
// (platform/file_lock.h) that reads the file again inside the lock (UserPresetsChange), so
// changes made at once by several processes all land; the file itself is replaced
// atomically, so readers never see half of it.
//
// Messages are one line for the user and name no front end's options; the front end adds
// the option they belong to.
#pragma once

#include <string>
#include <vector>

#include "core/document.h"
#include "formats/param_json.h"
#include "platform/file_lock.h"
#include "platform/result.h"
#include "stormlace_params.h"

namespace sl::host {

struct UserPreset {
    std::string name;
    ParamValues values;  // the settings it names
    // The swatch list of the document it was saved from, every position ("[None]" first), so
    // that its swatch colour modes find their swatches again; empty for a preset saved
    // without it.
    std::vector<Swatch> swatches;

    // Whether one of its colour modes takes its colours from the swatch list (" Random
    // swatches", " To swatch", " Alternate swatch").
    bool usesSwatches() const;
};

// Where the user's presets file is; fails when there is no configuration folder to put it in
// (neither XDG_CONFIG_HOME nor HOME set, nor APPDATA on Windows).
Result<std::string> userPresetsPath();

class UserPresets {
public:
    // The user's file as it is now; none yet is an empty list. Fails for a file that cannot
    // be read or is damaged (naming it), or when there is no configuration folder.
    static Result<UserPresets> load();
    // The same for the file at `path`.
    static Result<UserPresets> loadFrom(const std::string& path);

    const std::string& path() const { return path_; }  // empty for a store never loaded
    const std::vector<UserPreset>& presets() const { return presets_; }
    // The preset with that name (blanks around it and case do not matter), or null.
    const UserPreset* find(const std::string& name) const;

private:
    std::string path_;
    std::vector<UserPreset> presets_;
};

// Fails unless `name` can name a preset: not empty, at most 100 characters, no path
// separators ('/' or '\'), no control characters, and UTF-8.
Status checkPresetName(const std::string& name);

// Whether a save may replace a preset of the same name.
enum class PresetReplace { Refuse, Allow };

// A change of the presets file in progress: the lock is held from begin() until the change is
// destroyed, and the list is the file as it was read inside the lock. The edits change the
// list only; write() (or a caller that puts text() in place with other files of its own, as
// the tool does with a run's outputs) makes them the file's, while the lock is still held.
class UserPresetsChange {
public:
    // Locks the file at userPresetsPath() (or `path` when given), making its folder if need
    // be, and reads it.
    static Result<UserPresetsChange> begin(const std::string& path = {});

    const std::string& path() const { return path_; }
    const std::vector<UserPreset>& presets() const { return presets_; }

    // Keeps the record's settings (ParamValues::settingsOf) and the document's `swatches` as
    // the preset `name`. A preset of that name (in any case) is replaced, in its place, when
    // `replace` allows it, else the save fails saying the name is taken; a new name goes last.
    Status save(const std::string& name, const FilterParams& record,
                PresetReplace replace = PresetReplace::Refuse,
                std::vector<Swatch> swatches = {});
    // Removes the preset `name`; fails when there is none of that name.
    Status remove(const std::string& name);
    // Gives the preset `from` the name `to`, keeping its place; fails when there is no preset
    // `from`, when `to` is not a valid name or another preset has it (a change of case alone
    // renames).
    Status rename(const std::string& from, const std::string& to);

    std::string text() const;  // the file's content with the edits made so far
    Status write() const;      // replaces the file with text(), atomically

private:
    UserPresetsChange(FileLock lock, std::string path, std::vector<UserPreset> presets)
        : lock_(std::move(lock)), path_(std::move(path)), presets_(std::move(presets)) {}
    FileLock lock_;
    std::string path_;
    std::vector<UserPreset> presets_;
};

// One edit as a whole change: begin, edit, write. A failed edit leaves the file as it was.
Status saveUserPreset(const std::string& name, const FilterParams& record,
                      PresetReplace replace = PresetReplace::Refuse,
                      std::vector<Swatch> swatches = {});
Status deleteUserPreset(const std::string& name);
Status renameUserPreset(const std::string& from, const std::string& to);

}  // namespace sl::host
