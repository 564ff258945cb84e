#include "platform/atomic_file.h"

#include "platform/native_file.h"

namespace sl::host {

Result<std::string> readWholeFile(const std::string& path, size_t maxBytes) {
    auto bytes = native::readFile(path, maxBytes);
    if (bytes) return std::move(bytes).value();
    if (bytes.error().tooLarge)
        return fail(path + ": larger than " + std::to_string(maxBytes) + " bytes");
    return fail("cannot read " + path + ": " + bytes.error().reason);
}

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return fail("cannot write an output file without a name");
    const auto slash = path.find_last_of(native::kPathSeparators);
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return fail("cannot write " + path + ": it names a folder");

    // The temporary name stays within the system's name length also for a long `base`.
    auto file = native::NewFile::create(folder + "." + base.substr(0, 200) + ".tmp-");
    if (!file) return fail("cannot write " + path + ": " + file.error());
    Status written = file.value().write(bytes);
    if (written) written = file.value().commit(path);
    if (!written) return fail("cannot write " + path + ": " + written.error());
    return {};
}

}  // namespace sl::host
