// A fresh, empty folder under the system's temporary folder, for the test helpers that keep
// their files apart (the host rooms' TempDir, the tool tests' ScratchFolder). Portable: the name is
// drawn at random and taken only when create_directory finds it free.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace stormlace::test {

// The new folder's path, `prefix` followed by random characters; empty when none could be
// made (the caller's test then fails on its first file).
inline std::string makeTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::random_device seed;
    std::mt19937 draw(seed());
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 8; ++i) name.push_back(kDigits[draw() % 36]);
        const fs::path folder = base / name;
        if (fs::create_directory(folder, ec)) return folder.string();
        if (ec) return {};
    }
    return {};
}

}  // namespace stormlace::test
