/*
 * Keeps a user's named settings in one JSON file, matching names by their folded form throughout.
 * load() finds the path, parses the file and checks it entry by entry into a list; find() searches
 * that list, and savedText() changes it and renders the whole of it as new file text. Writing that
 * text to path() is left to the caller, so a save is load(), then savedText(), then the write.
 * Problems met on the way are thrown as BadInput.
 */
#include "user_presets.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli_error.h"
#include "platform/atomic_file.h"  // readWholeFile
#include "platform/input_limits.h"
#include "formats/json_text.h"
#include "platform/utf8_text.h"
#include "session/live_dialog.h"
#include "user_folders.h"

namespace sl::cli {

namespace fs = std::filesystem;

namespace {

// Shared by load(), which checks them, and savedText(), which writes them, so a change here alters
// what is accepted as well as what is produced.
constexpr const char* kFormat = "stormlace-presets";
constexpr int kVersion = 1;
constexpr size_t kMaxNameLength = 100;

// $XDG_CONFIG_HOME/stormlace/presets.json, or ~/.config/... when it is unset or relative (as
// the XDG base directory rules say); on Windows %APPDATA% stands in for ~/.config.
std::string presetsPath() {
    std::optional<fs::path> folder = xdgConfigFolder();
#if defined(_WIN32)
    if (!folder) folder = folderFrom("APPDATA");
#endif
    if (!folder)
        throw BadInput(
            "the user's presets need a configuration folder: set HOME or "
            "XDG_CONFIG_HOME");
    return (*folder / "stormlace" / "presets.json").string();
}

void appendJsonString(std::string& out, const std::string& text) {
    // The JSON library adds the quotes and escapes: checkPresetName() lets a quotation mark
    // through, so A"B must come out as "A\"B".
    out += host::FloatJson(text).dump();
}

}  // namespace

void checkPresetName(const std::string& name) {
    // Tested on the folded form, the one find() compares, so a name that folds to nothing is
    // refused even if it has characters.
    if (host::foldForMatch(name).empty()) throw BadInput("--save-preset: the name is empty");
    if (name.size() > kMaxNameLength)
        throw BadInput("--save-preset: a preset name has at most " +
                       std::to_string(kMaxNameLength) + " characters");
    for (const char c : name) {
        if (c == '/' || c == '\\')
            throw BadInput("--save-preset '" + name +
                           "': a preset name cannot hold a path separator ('/' or '\\')");
        // Without the cast, a platform with signed char would see UTF-8 bytes as negative: 0xC3,
        // the first byte of é, would be -61 and count as a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw BadInput("--save-preset: a preset name cannot hold control characters");
    }
    if (!host::isWellFormedUtf8(name))
        throw BadInput("--save-preset: a preset name must be UTF-8 text");
}

UserPresets UserPresets::load() {
    UserPresets store;
    store.path_ = presetsPath();
    std::error_code ec;
    // path_ is already set here, so the empty store can still be used for a first save.
    if (!fs::exists(store.path_, ec)) return store;
    auto text = host::readWholeFile(store.path_, host::kMaxPresetsBytes);
    if (!text) throw BadInput(text.error());
    auto json = host::parseFloatJson(text.value(), store.path_);
    if (!json) throw BadInput(json.error());
    const host::FloatJson& document = json.value();
    if (auto status = host::checkFormatAndVersion(document, kFormat, kVersion, store.path_);
        !status)
        throw BadInput(status.error());
    if (!document.contains("presets") || !document["presets"].is_array())
        throw BadInput(store.path_ + ": \"presets\" must be a list");
    size_t index = 0;
    for (const host::FloatJson& entry : document["presets"]) {
        // Counted from zero: a fault in the third entry is reported at presets[2].
        const std::string where = store.path_ + ": presets[" + std::to_string(index++) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("fields"))
            throw BadInput(where + " must have a \"name\" and \"fields\"");
        UserPreset preset;
        preset.name = entry["name"].get<std::string>();
        auto values = host::settingsFromJson(entry["fields"], where);
        // One bad entry fails the whole load; if it were skipped, the next save would drop it,
        // since savedText() rewrites the file from this list alone.
        if (!values) throw BadInput(values.error());
        preset.values = std::move(values).value();
        store.presets_.push_back(std::move(preset));
    }
    return store;
}

// The first match in file order wins. The pointer is into presets_, so a later savedText() that
// appends may leave it dangling.
const UserPreset* UserPresets::find(const std::string& name) const {
    const std::string wanted = host::foldForMatch(name);
    for (const UserPreset& preset : presets_)
        if (host::foldForMatch(preset.name) == wanted) return &preset;
    return nullptr;
}

std::string UserPresets::savedText(const std::string& name, const FilterParams& record) {
    checkPresetName(name);
    UserPreset added{name, host::ParamValues::settingsOf(record)};
    bool replaced = false;
    // There is no early exit, so every entry with a matching name is overwritten in its place;
    // that is why `added` is copied here and moved only when appended.
    for (UserPreset& preset : presets_) {
        if (host::foldForMatch(preset.name) != host::foldForMatch(name)) continue;
        preset = added;
        replaced = true;
    }
    if (!replaced) presets_.push_back(std::move(added));

    std::string out = "{\n  \"format\": \"";
    out += kFormat;
    out += "\",\n  \"version\": " + std::to_string(kVersion) + ",\n  \"presets\": [";
    // Going before each entry, it changes to a comma and newline after the first, so the last
    // entry has no trailing comma, which JSON forbids.
    const char* separator = "\n";
    for (const UserPreset& preset : presets_) {
        out += separator;
        out += "    {\"name\": ";
        appendJsonString(out, preset.name);
        out += ", \"fields\": ";
        host::appendValuesJson(out, preset.values, 8);
        out += "}";
        separator = ",\n";
    }
    out += "\n  ]\n}\n";
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists. On a throw here the list in memory already holds the new preset.
    if (ec)
        throw BadInput("--save-preset: cannot make the folder " +
                       fs::path(path_).parent_path().string() + ": " + ec.message());
    return out;
}

}  // namespace sl::cli
