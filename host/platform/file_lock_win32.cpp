// Windows form of the file lock: LockFileEx on the first byte of the lock file, which
// blocks until no other process holds it.
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/file_lock.h"
#include "platform/win32_text.h"

namespace sl::host {

Result<FileLock> FileLock::acquire(const std::string& lockPath) {
    const HANDLE file = CreateFileW(win32::widen(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail("cannot lock " + lockPath + ": " + win32::systemMessage(GetLastError()));
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        const DWORD code = GetLastError();
        CloseHandle(file);
        return fail("cannot lock " + lockPath + ": " + win32::systemMessage(code));
    }
    return FileLock(reinterpret_cast<std::intptr_t>(file));
}

FileLock::~FileLock() {
    if (handle_ == kNone) return;
    const auto file = reinterpret_cast<HANDLE>(handle_);
    OVERLAPPED at{};
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
}

}  // namespace sl::host

#endif
