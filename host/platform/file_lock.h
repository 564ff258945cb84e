// An exclusive lock on a file, for a read-modify-write of another file that several processes
// may do at once (the user's presets: the tool, the studio and the Inkscape extension's runs).
// The lock lives on a file of its own beside the guarded one ("presets.json.lock"), because
// the guarded file is replaced by renaming a new one over it, and a lock held on the old
// file's inode would not stop a second writer that opens the new one. The lock file is never
// removed: removing it would let two processes hold locks on two different files.
//
// POSIX: flock() on the lock file (released when the descriptor closes, also when the
// process dies); Windows: LockFileEx on its first byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/result.h"

namespace sl::host {

class FileLock {
public:
    // Creates `lockPath` if needed and waits until this process holds it alone; fails with
    // the system's reason ("cannot lock FILE: reason").
    static Result<FileLock> acquire(const std::string& lockPath);

    FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    ~FileLock();  // releases the lock

private:
    static constexpr std::intptr_t kNone = -1;
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;  // a descriptor on POSIX, a HANDLE's value on Windows
};

}  // namespace sl::host
