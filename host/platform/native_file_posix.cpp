// POSIX form of the file calls: open/read, lstat/readlink, mkstemp, write, rename.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/native_file.h"
#include "platform/temporary_files.h"

namespace sl::host::native {

namespace {

std::string reason() { return std::strerror(errno); }

// The open file a name stands for: /dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N and
// /proc/self/fd/N name the process's own descriptors. Reopening them would start at offset 0
// (and replacing them would replace whatever the shell opened), so they are written through
// the descriptor itself; -1 for any other name.
int descriptorNamed(const std::string& path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string_view prefix : {std::string_view("/dev/fd/"),
                                          std::string_view("/proc/self/fd/")}) {
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = path.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::atoi(digits.c_str());
    }
    return -1;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Status writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            return fail(reason());
        }
        data += put;
        left -= static_cast<size_t>(put);
    }
    return {};
}

}  // namespace

Result<OutputPlace> placeOf(const std::string& path) {
    OutputPlace place;
    std::string current = path;
    for (int link = 0; link <= 40; ++link) {
        if (const int fd = descriptorNamed(current); fd >= 0) {
            place.kind = OutputPlace::Kind::Descriptor;
            place.path = current;
            place.descriptor = fd;
            return place;
        }
        place.path = current;
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // Nothing there (or a folder on the way that cannot be read): creating the file
            // tells the reason.
            place.kind = OutputPlace::Kind::Missing;
            return place;
        }
        if (S_ISLNK(info.st_mode)) {
            std::vector<char> text(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
            const ssize_t got = ::readlink(current.c_str(), text.data(), text.size());
            if (got < 0) return fail(reason());
            const std::string target(text.data(), static_cast<size_t>(got));
            current = !target.empty() && target[0] == '/' ? target : folderOf(current) + target;
            continue;
        }
        place.device = static_cast<unsigned long long>(info.st_dev);
        place.inode = static_cast<unsigned long long>(info.st_ino);
        place.identified = true;
        if (S_ISDIR(info.st_mode)) {
            place.kind = OutputPlace::Kind::Folder;
        } else if (S_ISREG(info.st_mode)) {
            place.kind = OutputPlace::Kind::Regular;
            place.mode = static_cast<unsigned>(info.st_mode & 07777);
            place.owner = static_cast<long long>(info.st_uid);
            place.group = static_cast<long long>(info.st_gid);
        } else {
            place.kind = OutputPlace::Kind::Special;
        }
        return place;
    }
    return fail(std::strerror(ELOOP));
}

Status writeInPlace(const OutputPlace& place, std::string_view bytes) {
    if (place.kind == OutputPlace::Kind::Descriptor) return writeAll(place.descriptor, bytes);
    int fd;
    do {
        fd = ::open(place.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(reason());
    Status written = writeAll(fd, bytes);
    if (::close(fd) != 0 && written) written = fail(reason());
    return written;
}

const char* const kPathSeparators = "/";

Result<std::string, ReadError> readFile(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(ReadError{reason()});
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(ReadError{"it is a folder"});
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const std::string why = reason();
            ::close(fd);
            return fail(ReadError{why});
        }
        if (got == 0) break;
        if (static_cast<size_t>(got) > maxBytes - bytes.size()) {
            ::close(fd);
            return fail(ReadError{{}, true});
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

Result<NewFile> NewFile::create(const std::string& stem) {
    std::vector<char> name(stem.begin(), stem.end());
    for (char c : std::string_view("XXXXXX")) name.push_back(c);
    name.push_back('\0');
    // A signal between creating the file and remembering it would leave it behind.
    const CleanupSignalsHeld held;
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(reason());
    return NewFile(fd, rememberTemporary(name.data()), std::string(name.data()));
}

void NewFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
    forgetTemporary(std::exchange(slot_, -1));
    path_.clear();
}

Status NewFile::write(std::string_view bytes) { return writeAll(fd_, bytes); }

Status NewFile::finish(const OutputPlace* replaced) {
    if (fd_ < 0) return {};
    if (replaced != nullptr && replaced->kind == OutputPlace::Kind::Regular) {
        // The owner first: changing it clears the set-id bits that the mode then restores.
        // Giving a file away needs privileges most runs lack; the file is then the writer's.
        if (static_cast<long long>(::geteuid()) != replaced->owner ||
            static_cast<long long>(::getegid()) != replaced->group)
            (void)::fchown(fd_, static_cast<uid_t>(replaced->owner),
                           static_cast<gid_t>(replaced->group));
        ::fchmod(fd_, static_cast<mode_t>(replaced->mode));
    } else {
        // mkstemp makes the file 0600; a new output file gets the usual permissions.
        // WebAssembly's C library answers umask with 0777 whatever node's is, so it takes the
        // usual mask.
#if defined(__EMSCRIPTEN__)
        const mode_t mask = 022;
#else
        const mode_t mask = ::umask(0);
        ::umask(mask);
#endif
        ::fchmod(fd_, 0666 & ~mask);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        const std::string why = reason();
        discard();
        return fail(why);
    }
    return {};
}

Status NewFile::commit(const std::string& target, const OutputPlace* replaced) {
    if (const Status finished = finish(replaced); !finished) return finished;
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        const std::string why = reason();
        discard();
        return fail(why);
    }
    path_.clear();  // it is the target now
    forgetTemporary(std::exchange(slot_, -1));
    return {};
}

}  // namespace sl::host::native

#endif
