// The loader's file access, shared by every platform: the C++ library's filesystem.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "loader/platform.h"

namespace sl::host::platform {

Result<std::vector<uint8_t>> readFile(const std::string& path) {
    std::error_code ec;
    // A status that cannot be determined fails the exists test as well, so that case also answers
    // "no such file".
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        return fail("is a folder, not a plug-in module file");
    if (!std::filesystem::exists(status)) return fail("no such file: " + path);
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read " + path);
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg answers -1 on failure; cast to size_t unchecked, that would ask for an enormous
    // buffer.
    if (size < 0) return fail("cannot read " + path);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return fail("cannot read " + path);
    return bytes;
}

std::vector<std::string> listFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // An error while advancing sets ec, which ends the loop; the files found so far are still
    // returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace sl::host::platform
