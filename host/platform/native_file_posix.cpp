// POSIX form of the file calls: open/read, mkstemp, write, rename.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/native_file.h"

namespace sl::host::native {

namespace {

std::string reason() { return std::strerror(errno); }

}  // namespace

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
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(reason());
    return NewFile(fd, std::string(name.data()));
}

void NewFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}

Status NewFile::write(std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd_, data, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            return fail(reason());
        }
        data += put;
        left -= static_cast<size_t>(put);
    }
    return {};
}

Status NewFile::commit(const std::string& target) {
    // mkstemp makes the file 0600; an output file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(path_.c_str(), target.c_str()) != 0) {
        const std::string why = reason();
        discard();
        return fail(why);
    }
    path_.clear();  // it is the target now
    return {};
}

}  // namespace sl::host::native

#endif
