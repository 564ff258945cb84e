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

// What an output's name leads to, symbolic links followed to their end.
struct OutputPlace {
    enum class Kind {
        Missing,     // nothing there yet: a new file is made under `path`
        Regular,     // a regular file: replaced as a whole
        Special,     // a FIFO, a device or a socket: opened and written as it is
        Descriptor,  // one of the process's open files (/dev/stdout, /dev/fd/N): written there
        Folder,
    };
    Kind kind = Kind::Missing;
    std::string path;  // the name at the end of the links (the name given, without links)
    int descriptor = -1;  // Descriptor: the open file
    // Regular: the file's identity, permissions and owner, which its replacement keeps.
    unsigned long long device = 0, inode = 0;
    bool identified = false;  // device and inode are known
    unsigned mode = 0;
    long long owner = -1, group = -1;
};

// Where writing `path` goes; fails only when a link cannot be read or they loop.
Result<OutputPlace> placeOf(const std::string& path);

// Writes the bytes to a Special or Descriptor place as they come (no temporary file: a pipe or
// a device cannot be replaced). A FIFO waits here for its reader.
Status writeInPlace(const OutputPlace& place, std::string_view bytes);

// A file created for writing under a name no file had before. Destroyed before it was
// committed, it is closed and removed.
class NewFile {
public:
    // Creates `stem` followed by a unique suffix (in the folder `stem` names).
    static Result<NewFile> create(const std::string& stem);
    NewFile(NewFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)),
          slot_(std::exchange(other.slot_, -1)),
          path_(std::exchange(other.path_, {})) {}
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    ~NewFile() { discard(); }

    const std::string& path() const { return path_; }
    Status write(std::string_view bytes);
    // Closes the file and renames it to `target` in one step, replacing a file of that name,
    // so readers of `target` see its old content or all of the new. On failure the new file
    // is removed. The file gets the permissions and owner of the Regular file it replaces
    // (the owner where the system lets this process give it), else those a newly created
    // file would have.
    Status commit(const std::string& target, const OutputPlace* replaced = nullptr);
    // Gives the file its permissions (as commit() says) and closes it, so that it holds
    // everything written (the point where a full disk shows at the latest); commit() then only
    // renames it. On failure the file is removed.
    Status finish(const OutputPlace* replaced = nullptr);

private:
    NewFile(int fd, int slot, std::string path) : fd_(fd), slot_(slot), path_(std::move(path)) {}
    void discard();  // closes and removes the file unless it was committed
    int fd_;
    int slot_;  // its place in the table of temporaries removed on a signal
    std::string path_;
};

}  // namespace sl::host::native
