// Windows form of the file calls: the C runtime's binary-mode files on wide (UTF-16) names,
// and MoveFileEx, which replaces an existing file (rename refuses to).
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/win32_text.h"
#include "platform/native_file.h"
#include "platform/temporary_files.h"

namespace sl::host::native {

namespace {

// Reads errno at the moment of the call, so callers take it before _close, which may overwrite it.
std::string reason() { return std::strerror(errno); }

// Six characters that make a name unlikely to be taken; create() tries again when it is.
std::string uniqueSuffix(unsigned attempt) {
    // The counter is shared by all threads, so two calls that see the same clock tick still mix in
    // different numbers.
    static std::atomic<unsigned> calls{0};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    // Unsigned arithmetic wraps on overflow, which is harmless here because only a scattered value
    // is wanted, not an exact one.
    unsigned long long mix =
        static_cast<unsigned long long>(now.QuadPart) * 6364136223846793005ull +
        (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) +
        calls.fetch_add(1) * 7919u + attempt;
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    // Takes base-36 digits, lowest first: a mix of 37 gives 1, then 1, then zeros, so "110000".
    // Six digits allow 36^6, about 2.2 billion, suffixes.
    for (int i = 0; i < 6; ++i) {
        suffix.push_back(kDigits[mix % 36]);
        mix /= 36;
    }
    return suffix;
}

}  // namespace

const char* const kPathSeparators = "/\\";

Result<std::string, ReadError> readFile(const std::string& path, size_t maxBytes) {
    const std::wstring wide = win32::widen(path);
    // Opening a folder would only report a denied permission, so it is recognised beforehand. When
    // the attributes cannot be had, the open below gives the reason.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return fail(ReadError{"it is a folder"});
    int fd = -1;
    // Without _O_BINARY the runtime would turn "\r\n" into "\n" and take a Ctrl-Z as the end of
    // the file.
    if (_wsopen_s(&fd, wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0)
        return fail(ReadError{reason()});
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const int got = _read(fd, buffer, sizeof buffer);
        if (got < 0) {
            const std::string why = reason();
            _close(fd);
            return fail(ReadError{why});
        }
        if (got == 0) break;
        // bytes.size() never exceeds maxBytes, so the subtraction cannot wrap. With a cap of
        // 100000, a first read of 65536 leaves 34464: a second read of exactly that is kept, one
        // byte more is refused.
        if (static_cast<size_t>(got) > maxBytes - bytes.size()) {
            _close(fd);
            return fail(ReadError{{}, true});
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    _close(fd);
    return bytes;
}

Result<OutputPlace> placeOf(const std::string& path) {
    // Windows links are rare for such files and replacing one keeps its target's name apart;
    // the places here are a new file, a file and a folder.
    OutputPlace place;
    place.path = path;
    const DWORD attributes = GetFileAttributesW(win32::widen(path).c_str());
    // An unreachable path also lands here as Missing; creating the file then reports why.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        place.kind = OutputPlace::Kind::Missing;
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        place.kind = OutputPlace::Kind::Folder;
    else
        place.kind = OutputPlace::Kind::Regular;
    return place;
}

Status writeInPlace(const OutputPlace& place, std::string_view bytes) {
    int fd = -1;
    // There is no _O_CREAT, so the name must already exist.
    if (_wsopen_s(&fd, win32::widen(place.path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYNO, 0) != 0)
        return fail(reason());
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // _write returns its count as an int, so a piece is kept to 1 GiB: 2.5 GiB goes out as 1,
        // 1 and 0.5 GiB.
        const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        const int put = _write(fd, data, chunk);
        if (put < 0) {
            const std::string why = reason();
            _close(fd);
            return fail(why);
        }
        data += put;
        left -= static_cast<size_t>(put);
    }
    if (_close(fd) != 0) return fail(reason());
    return {};
}

Result<NewFile> NewFile::create(const std::string& stem) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + uniqueSuffix(attempt);
        int fd = -1;
        // _O_EXCL makes the check and the creation one step, so an existing file is never opened.
        // Only EEXIST leads to another suffix; other errors would just repeat and are returned at
        // once.
        const errno_t failed = _wsopen_s(&fd, win32::widen(name).c_str(),
                                         _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                                         _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (failed == 0) return NewFile(fd, rememberTemporary(name.c_str()), name);
        if (failed != EEXIST) return fail(std::strerror(failed));
    }
    return fail("no free name for a temporary file");
}

// Closes before deleting, since Windows will not delete a file this descriptor still holds open.
// After a commit or a move, path_ is empty and fd_ is -1, so no file is touched.
void NewFile::discard() {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
    if (!path_.empty()) DeleteFileW(win32::widen(path_).c_str());
    forgetTemporary(std::exchange(slot_, -1));
    path_.clear();
}

Status NewFile::write(std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        const int put = _write(fd_, data, chunk);
        if (put < 0) return fail(reason());
        data += put;
        left -= static_cast<size_t>(put);
    }
    return {};
}

Status NewFile::finish(const OutputPlace*) {
    // Already closed by an earlier finish(), so commit() goes straight on to the rename.
    if (fd_ < 0) return {};
    const int fd = fd_;
    // Cleared before closing so that discard(), on failure, does not close the same descriptor
    // twice.
    fd_ = -1;
    if (_close(fd) != 0) {
        const std::string why = reason();
        discard();
        return fail(why);
    }
    return {};
}

Status NewFile::commit(const std::string& target, const OutputPlace* replaced) {
    if (const Status finished = finish(replaced); !finished) return finished;
    // Copying is not allowed by these flags, so a target on another volume fails; the temporary
    // belongs on the target's volume. Write-through waits until the move has reached the disk.
    if (!MoveFileExW(win32::widen(path_).c_str(), win32::widen(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The error code is read before discard(), whose own system calls could replace it.
        const std::string why = win32::systemMessage(GetLastError(), target);
        discard();
        return fail(why);
    }
    path_.clear();  // it is the target now
    forgetTemporary(std::exchange(slot_, -1));
    return {};
}

}  // namespace sl::host::native

#endif
