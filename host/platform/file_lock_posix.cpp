// POSIX form of the file lock: flock() on a descriptor of the lock file.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"

namespace sl::host {

Result<FileLock> FileLock::acquire(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot lock " + lockPath + ": " + std::strerror(errno));
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const std::string why = std::strerror(errno);
        ::close(fd);
        return fail("cannot lock " + lockPath + ": " + why);
    }
    return FileLock(fd);
}

FileLock::~FileLock() {
    if (handle_ != kNone) ::close(static_cast<int>(handle_));  // closing releases the lock
}

}  // namespace sl::host

#endif
