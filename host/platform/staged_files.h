// The files one run writes, put in place together: each is written in full to a temporary name
// beside its target first, and only when every one of them has been written are they renamed
// over their targets. A run that fails on its second file (a full disk, a read-only folder)
// leaves the first untouched.
//
// Where a name leads is decided as atomic_file.h says: a regular file (or a new one) is
// replaced whole, keeping its permissions; the target of a symbolic link is replaced and the
// link kept; a FIFO, a device or an open descriptor (/dev/stdout) is written directly, when
// the files are put in place (first, so that a reader that went away fails the run before any
// file is replaced).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/native_file.h"
#include "platform/result.h"

namespace sl::host {

class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(StagedFiles&&) = default;
    StagedFiles& operator=(StagedFiles&&) = default;
    ~StagedFiles() = default;  // whatever was not put in place is removed

    // Writes the bytes for `path` under a temporary name (or keeps them, for a file written
    // directly). "cannot write PATH: reason" on failure; the files staged before stay staged.
    Status stage(const std::string& path, std::string bytes);
    // Puts every staged file in place; after a failure the files not yet renamed are removed.
    Status commit();

private:
    struct Staged {
        std::string path;  // as the caller named it
        native::OutputPlace place;
        std::vector<native::NewFile> file;  // the temporary file (none for a direct write)
        std::string bytes;                  // for a direct write
    };
    std::vector<Staged> staged_;
};

// What decides whether two names are the same file: the device and inode of an existing file
// (so that different spellings, links and hard links agree), else the normalised absolute name
// at the end of the name's links. Two names with the same key are one file.
std::string fileKey(const std::string& path);

}  // namespace sl::host
