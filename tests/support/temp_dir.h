// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace sl::host::test {

// The read cap for files a test wrote itself (readWholeFile): far above any of them.
inline constexpr size_t kOwnFileCap = size_t{1} << 30;

class TempDir {
public:
    TempDir() : path_(stormlace::test::makeTempFolder("host_")) {}
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::string path_;
};

}  // namespace sl::host::test
