/*
 * Keeps the user's presets in one JSON file and finds them by folded name. UserPresets reads the
 * list for lookups. UserPresetsChange::begin takes a lock and reads the list, its save, remove and
 * rename alter the list in memory, and write puts the result in the file. The lock lasts as long
 * as the change object, so the order is begin, edits, write, then destruction. The free functions
 * at the end go through that sequence for a single edit.
 */
#include "session/user_presets.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "formats/json_document.h"
#include "formats/json_text.h"
#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "platform/utf8_text.h"
#include "session/live_dialog.h"
#include "session/user_folders.h"

namespace sl::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "stormlace-presets";
constexpr int kVersion = 1;
constexpr size_t kMaxNameLength = 100;

// Names that fold alike are the same preset for lookup, saving, renaming and removal, by the rule
// that also matches popup entries.
bool sameName(const std::string& a, const std::string& b) {
    return foldForMatch(a) == foldForMatch(b);
}

// Gives the first match. The iterator points into `presets`, so adding or erasing an entry can
// invalidate it.
std::vector<UserPreset>::iterator findIn(std::vector<UserPreset>& presets,
                                         const std::string& name) {
    for (auto it = presets.begin(); it != presets.end(); ++it)
        if (sameName(it->name, name)) return it;
    return presets.end();
}

// The swatch list as the JSON document format writes it (formats/json_document.h), which
// reads it back strictly: the list of a document that holds nothing else.
std::string swatchesJson(const std::vector<Swatch>& swatches) {
    DocumentData data;
    data.swatches = swatches;
    // Formats a whole document and cuts its list out again, so the swatch format is defined in one
    // place only.
    const FloatJson document = FloatJson::parse(formatDocumentJson(data));
    return document["swatches"].dump();
}

// The reverse of swatchesJson: puts the list into an otherwise empty document and lets the
// document parser check it. `where` names the preset entry in the errors.
Result<std::vector<Swatch>> swatchesFromJson(const FloatJson& list, const std::string& where) {
    FloatJson document = FloatJson::parse(formatDocumentJson(DocumentData{}));
    document["swatches"] = list;
    auto data = parseDocumentJson(document.dump(), where);
    if (!data) return fail(where + ": its swatches: " + data.error());
    return std::move(data.value().swatches);
}

// One bad entry fails the whole read. If it were skipped instead, the next change would write the
// file back without it.
Result<std::vector<UserPreset>> parsePresets(const std::string& text, const std::string& path) {
    auto json = parseFloatJson(text, path);
    SL_PROPAGATE(json);
    const FloatJson& document = json.value();
    SL_PROPAGATE(checkFormatAndVersion(document, kFormat, kVersion, path));
    if (!document.contains("presets") || !document["presets"].is_array())
        return fail(path + ": \"presets\" must be a list");
    std::vector<UserPreset> presets;
    size_t index = 0;
    for (const FloatJson& entry : document["presets"]) {
        // Entries are numbered from 0 in messages, so the first is presets[0].
        const std::string where = path + ": presets[" + std::to_string(index++) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("fields"))
            return fail(where + " must have a \"name\" and \"fields\"");
        UserPreset preset;
        preset.name = entry["name"].get<std::string>();
        auto values = settingsFromJson(entry["fields"], where);
        SL_PROPAGATE(values);
        preset.values = std::move(values).value();
        // The list is optional: formatPresets leaves out an empty one, and a missing one reads
        // back as empty.
        if (entry.contains("swatches")) {
            auto swatches = swatchesFromJson(entry["swatches"], where);
            SL_PROPAGATE(swatches);
            preset.swatches = std::move(swatches).value();
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}

std::string formatPresets(const std::vector<UserPreset>& presets) {
    std::string out = "{\n  \"format\": \"";
    out += kFormat;
    out += "\",\n  \"version\": " + std::to_string(kVersion) + ",\n  \"presets\": [";
    // Goes before each entry: a line break for the first, a comma and line break for the rest.
    // That leaves no trailing comma, and an empty list is still valid JSON.
    const char* separator = "\n";
    for (const UserPreset& preset : presets) {
        out += separator;
        out += "    {\"name\": ";
        // dump() adds the quotes and escapes, so a name holding a quote mark keeps the file
        // readable.
        out += FloatJson(preset.name).dump();
        out += ", \"fields\": ";
        appendValuesJson(out, preset.values, 8);
        if (!preset.swatches.empty()) out += ",\n      \"swatches\": " + swatchesJson(preset.swatches);
        out += "}";
        separator = ",\n";
    }
    out += "\n  ]\n}\n";
    return out;
}

// The list in the file at `path`; none yet is an empty list.
Result<std::vector<UserPreset>> readPresets(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::vector<UserPreset>{};
    auto text = readWholeFile(path, kMaxPresetsBytes);
    SL_PROPAGATE(text);
    return parsePresets(text.value(), path);
}

}  // namespace

Result<std::string> userPresetsPath() {
    std::optional<fs::path> folder = xdgConfigFolder();
#if defined(_WIN32)
    // Tried only when neither XDG_CONFIG_HOME nor HOME gives a folder.
    if (!folder) folder = folderFrom("APPDATA");
#endif
    if (!folder)
        return fail(
            "the user's presets need a configuration folder: set HOME or XDG_CONFIG_HOME");
    return (*folder / "stormlace" / "presets.json").string();
}

Result<UserPresets> UserPresets::load() {
    auto path = userPresetsPath();
    SL_PROPAGATE(path);
    return loadFrom(path.value());
}

// Takes no lock, as it only reads. The store is a copy, so changes written later do not show in it
// until it is loaded again.
Result<UserPresets> UserPresets::loadFrom(const std::string& path) {
    auto presets = readPresets(path);
    SL_PROPAGATE(presets);
    UserPresets store;
    store.path_ = path;
    store.presets_ = std::move(presets).value();
    return store;
}

const UserPreset* UserPresets::find(const std::string& name) const {
    for (const UserPreset& preset : presets_)
        if (sameName(preset.name, name)) return &preset;
    return nullptr;
}

Status checkPresetName(const std::string& name) {
    // Tested on the folded form, because that is what lookups compare.
    if (foldForMatch(name).empty()) return fail("the name is empty");
    if (name.size() > kMaxNameLength)
        return fail("a preset name has at most " + std::to_string(kMaxNameLength) +
                    " characters");
    for (const char c : name) {
        if (c == '/' || c == '\\')
            return fail("a preset name cannot hold a path separator ('/' or '\\')");
        // Without the cast, bytes of 0x80 and up are negative where char is signed: 0xC3, which
        // begins the UTF-8 form of an accented e, would be -61 and be taken for a control
        // character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return fail("a preset name cannot hold control characters");
    }
    if (!isWellFormedUtf8(name)) return fail("a preset name must be UTF-8 text");
    return {};
}

// An empty `path` means the user's own presets file. When a later step fails, the lock goes with
// the local that holds it.
Result<UserPresetsChange> UserPresetsChange::begin(const std::string& path) {
    std::string file = path;
    if (file.empty()) {
        auto found = userPresetsPath();
        SL_PROPAGATE(found);
        file = found.value();
    }
    const fs::path folder = fs::path(file).parent_path();
    std::error_code ec;
    // The lock file sits beside the presets, so the folder has to exist before the lock is taken.
    // A bare file name has no parent folder and needs none made.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder.string() + ": " + ec.message());
    // Held until the change is destroyed, after the new file is in place: another process's
    // change waits and then reads this one's result.
    auto lock = FileLock::acquire(file + ".lock");
    SL_PROPAGATE(lock);
    // Read only once the lock is held. A list read earlier could miss another process's change,
    // and writing it back would undo that change.
    auto presets = readPresets(file);
    SL_PROPAGATE(presets);
    return UserPresetsChange(std::move(lock).value(), file, std::move(presets).value());
}

bool UserPreset::usesSwatches() const {
    // Starts from a zeroed record, so a mode the preset does not hold stays 0, which is not a
    // swatch mode.
    FilterParams record{};
    values.applyTo(record);
    for (const int32_t mode :
         {record.lineColorMode, record.shapeStrokeColorMode, record.shapeFillColorMode})
        if (mode == 4 || mode == 6 || mode == 11) return true;  // the swatch modes
    return false;
}

// A new preset goes to the end of the list, while a replaced one keeps its position and takes the
// new spelling of the name. The record is reduced to its settings by settingsOf. A refusal leaves
// the list as it was.
Status UserPresetsChange::save(const std::string& name, const FilterParams& record,
                               PresetReplace replace, std::vector<Swatch> swatches) {
    SL_PROPAGATE(checkPresetName(name));
    UserPreset added{name, ParamValues::settingsOf(record), std::move(swatches)};
    const auto existing = findIn(presets_, name);
    if (existing == presets_.end()) {
        presets_.push_back(std::move(added));
        return {};
    }
    if (replace == PresetReplace::Refuse)
        return fail("you have a preset named '" + existing->name + "' already");
    *existing = std::move(added);
    return {};
}

Status UserPresetsChange::remove(const std::string& name) {
    const auto existing = findIn(presets_, name);
    if (existing == presets_.end()) return fail("you have no preset named '" + name + "'");
    presets_.erase(existing);
    return {};
}

Status UserPresetsChange::rename(const std::string& from, const std::string& to) {
    SL_PROPAGATE(checkPresetName(to));
    const auto existing = findIn(presets_, from);
    if (existing == presets_.end()) return fail("you have no preset named '" + from + "'");
    const auto taken = findIn(presets_, to);
    // A new name that folds like the old one finds the preset itself. That is allowed, so a rename
    // can change just the spelling.
    if (taken != presets_.end() && taken != existing)
        return fail("you have a preset named '" + taken->name + "' already");
    existing->name = to;
    return {};
}

std::string UserPresetsChange::text() const { return formatPresets(presets_); }

Status UserPresetsChange::write() const { return writeFileAtomically(path_, text()); }

namespace {

template <class Edit>
Status changeOnce(const Edit& edit) {
    // A failed edit returns before write(), so the file keeps its content. `change` lives until
    // the function returns, which holds the lock until the write is over.
    auto change = UserPresetsChange::begin();
    SL_PROPAGATE(change);
    SL_PROPAGATE(edit(change.value()));
    return change.value().write();
}

}  // namespace

Status saveUserPreset(const std::string& name, const FilterParams& record,
                      PresetReplace replace, std::vector<Swatch> swatches) {
    // Checked here as well as in save, so a bad name fails before a folder is made or a lock
    // waited for.
    SL_PROPAGATE(checkPresetName(name));
    return changeOnce([&](UserPresetsChange& change) {
        // The list is moved out of the parameter, which works because changeOnce calls the edit
        // once.
        return change.save(name, record, replace, std::move(swatches));
    });
}

Status deleteUserPreset(const std::string& name) {
    return changeOnce([&](UserPresetsChange& change) { return change.remove(name); });
}

Status renameUserPreset(const std::string& from, const std::string& to) {
    // Checked before the lock is taken, as in saveUserPreset.
    SL_PROPAGATE(checkPresetName(to));
    return changeOnce([&](UserPresetsChange& change) { return change.rename(from, to); });
}

}  // namespace sl::host
