/*
 * Reads whole files into memory with a size cap, and replaces files through a temporary one. Both
 * functions work on raw descriptors, retry calls interrupted by a signal, and turn errno into a
 * one-line message. The descriptor is closed on each way out.
 */
#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sl::host::io {

namespace {

// Must run before any other system call, which could change errno.
std::string reason() { return std::strerror(errno); }

}  // namespace

Result<std::string> readWholeFile(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read " + path + ": " + reason());
    struct stat info {};
    // Opening a folder for reading succeeds, so it is caught here for a clearer message. If fstat
    // itself fails, the read below decides.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail("cannot read " + path + ": it is a folder");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved first because close can overwrite errno.
            const std::string why = reason();
            ::close(fd);
            return fail("cannot read " + path + ": " + why);
        }
        if (got == 0) break;
        // Subtracting cannot wrap, since the bytes held never exceed maxBytes, whereas adding
        // could overflow at the default cap. With a cap of 10 and 8 bytes held, 2 more are
        // accepted and 3 are refused.
        if (static_cast<size_t>(got) > maxBytes - bytes.size()) {
            ::close(fd);
            return fail(path + ": larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return fail("cannot write an output file without a name");
    const auto slash = path.rfind('/');
    // The slash stays with the folder: "out/a.svg" splits into "out/" and "a.svg".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return fail("cannot write " + path + ": it names a folder");

    // The temporary name stays within the system's name length also for a long `base`.
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." +
                          base.substr(0, 200) + ".tmp-XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer. The file
    // is made beside the target because rename cannot cross file systems.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail("cannot write " + path + ": " + reason());
    const std::string tempPath(name.data());

    // For failures while the descriptor is still open. The message is built by the caller before
    // close and unlink can change errno.
    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return fail("cannot write " + path + ": " + why);
    };

    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon(reason());
        }
        // write may take fewer bytes than asked, so the loop carries on from where it stopped.
        data += put;
        left -= static_cast<size_t>(put);
    }
    // mkstemp makes the file 0600; an output file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // close can report a write error that was delayed until now. The descriptor must not be closed
    // again, so this path does its own cleanup instead of calling abandon.
    if (::close(fd) != 0) {
        const std::string why = reason();
        ::unlink(tempPath.c_str());
        return fail("cannot write " + path + ": " + why);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const std::string why = reason();
        ::unlink(tempPath.c_str());
        return fail("cannot write " + path + ": " + why);
    }
    return {};
}

}  // namespace sl::host::io
