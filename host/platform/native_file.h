// The system calls under whole-file reading and all-or-nothing writing (atomic_file.cpp), one
// form per platform: native_file_posix.cpp and native_file_win32.cpp. Their messages are the
// system's reason alone; the caller names the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/result.h"

namespace sl::host::native {

// The characters that end a path's folder part ('/', and '\\' as well on Windows).
extern const char* const kPathSeparators;

// Why a file could not be read: the system's reason ("it is a folder" for one), or that it
// holds more than the caller's cap.
struct ReadError {
    std::string reason;
    bool tooLarge = false;
};

// The bytes of the regular file (or pipe, or device) at `path`; fails as soon as more than
// `maxBytes` have been read.
Result<std::string, ReadError> readFile(const std::string& path, size_t maxBytes);

// A file created for writing under a name no file had before. Destroyed before it was
// committed, it is closed and removed.
class NewFile {
public:
    // Creates `stem` followed by a unique suffix (in the folder `stem` names).
    static Result<NewFile> create(const std::string& stem);
    NewFile(NewFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {})) {}
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    ~NewFile() { discard(); }

    const std::string& path() const { return path_; }
    Status write(std::string_view bytes);
    // Closes the file and renames it to `target` in one step, replacing a file of that name,
    // so readers of `target` see its old content or all of the new. On failure the new file
    // is removed. The file gets the permissions a newly created file would have.
    Status commit(const std::string& target);

private:
    NewFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void discard();  // closes and removes the file unless it was committed
    int fd_;
    std::string path_;
};

}  // namespace sl::host::native
