/*
 * Converts text between UTF-8 and UTF-16 and turns system error codes into messages. Both
 * conversions call the system twice, first to measure and then to fill a string of that size.
 */
#if defined(_WIN32)

#include "platform/win32_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sl::host::win32 {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string narrow(const wchar_t* wide) {
    // With -1 the count includes the terminating NUL, so 1 means empty text and 0 a failure; both
    // give an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string systemMessage(uint32_t code, const std::string& name) {
    // Inserts are left as they are and filled below: FormatMessage would read arguments the
    // caller cannot know for an arbitrary code.
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code without a system message still yields text, such as "error 12345".
    std::string message =
        n != 0 && text != nullptr ? narrow(text) : "error " + std::to_string(code);
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, which the caller must
    // release with LocalFree.
    if (text != nullptr) LocalFree(text);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    // The search resumes after the inserted name, so a name that itself contains "%1" is not
    // expanded again and the loop ends.
    for (size_t at = message.find("%1"); at != std::string::npos;
         at = message.find("%1", at + name.size())) {
        message.replace(at, 2, name);
    }
    return message;
}

}  // namespace sl::host::win32

#endif
