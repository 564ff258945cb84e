/*
 * Stages output files and later puts them in place. stage() looks up where a path leads and
 * records the answer, and commit() hands that same record to the direct write or the rename, so
 * both work from one decision. Errors name the path as the caller spelled it, not the place it led
 * to. fileKey() builds its comparison text from the same lookup.
 */
#include "platform/staged_files.h"

#include <filesystem>
#include <system_error>

namespace sl::host {

namespace {

// Keeps the trailing separator so that a name can be appended directly: with '/' as separator,
// "out/a.json" gives "out/" and "a.json" gives an empty text.
std::string folderPart(const std::string& path) {
    const auto slash = path.find_last_of(native::kPathSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string namePart(const std::string& path) {
    const auto slash = path.find_last_of(native::kPathSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Status StagedFiles::stage(const std::string& path, std::string bytes) {
    if (path.empty()) return fail("cannot write an output file without a name");
    auto where = native::placeOf(path);
    if (!where) return fail("cannot write " + path + ": " + where.error());
    Staged entry{path, std::move(where).value(), {}, {}};
    using Kind = native::OutputPlace::Kind;
    const Kind kind = entry.place.kind;
    if (kind == Kind::Folder) return fail("cannot write " + path + ": it is a folder");
    if (kind == Kind::Special || kind == Kind::Descriptor) {
        entry.bytes = std::move(bytes);
        // The `file` vector stays empty here, which is how commit() recognises an entry to write
        // directly.
        staged_.push_back(std::move(entry));
        return {};
    }
    const std::string base = namePart(entry.place.path);
    if (base.empty()) return fail("cannot write " + path + ": it names a folder");
    // The temporary name stays within the system's name length also for a long `base`.
    auto file =
        native::NewFile::create(folderPart(entry.place.path) + "." + base.substr(0, 200) + ".tmp-");
    if (!file) return fail("cannot write " + path + ": " + file.error());
    Status written = file.value().write(bytes);
    if (written) written = file.value().finish(&entry.place);
    if (!written) return fail("cannot write " + path + ": " + written.error());
    entry.file.push_back(std::move(file).value());
    staged_.push_back(std::move(entry));
    return {};
}

Status StagedFiles::commit() {
    // Taking the list over first leaves this object empty whether the commit succeeds or fails;
    // entries not reached go away with the local vector.
    std::vector<Staged> files = std::move(staged_);
    staged_.clear();
    for (const Staged& entry : files) {
        if (!entry.file.empty()) continue;
        if (const Status written = native::writeInPlace(entry.place, entry.bytes); !written)
            return fail("cannot write " + entry.path + ": " + written.error());
    }
    for (Staged& entry : files) {
        if (entry.file.empty()) continue;
        if (const Status renamed = entry.file.front().commit(entry.place.path, &entry.place);
            !renamed)
            return fail("cannot write " + entry.path + ": " + renamed.error());
    }
    return {};
}

std::string fileKey(const std::string& path) {
    namespace fs = std::filesystem;
    auto where = native::placeOf(path);
    // The leading word keeps the kinds of key apart, so an inode key can never equal a descriptor
    // or name key.
    if (where && where.value().identified)
        return "inode " + std::to_string(where.value().device) + ":" +
               std::to_string(where.value().inode);
    if (where && where.value().kind == native::OutputPlace::Kind::Descriptor)
        return "descriptor " + std::to_string(where.value().descriptor);
    const std::string end = where ? where.value().path : path;
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(end), ec);
    if (ec) absolute = fs::path(end);
    // The existing folders on the way are resolved too (a link to a folder, "..").
    fs::path normal = fs::weakly_canonical(absolute, ec);
    // The fallback works on the text alone: "/a/../b" becomes "/b" without looking at links.
    if (ec) normal = absolute.lexically_normal();
    return "name " + normal.string();
}

}  // namespace sl::host
