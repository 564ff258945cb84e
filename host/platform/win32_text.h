// Text at the Windows API: the host's strings are UTF-8, the system's wide (UTF-16), and the
// system's error messages come from FormatMessage. Windows builds only.
#pragma once

#if defined(_WIN32)

#include <cstdint>
#include <string>

namespace sl::host::win32 {

std::wstring widen(const std::string& utf8);
std::string narrow(const wchar_t* wide);
// The system's one-line message for `code` (a GetLastError value), without its line break;
// an insert "%1" is filled with `name` (the loader's "Bad EXE format for %1." names the file).
std::string systemMessage(uint32_t code, const std::string& name = {});

}  // namespace sl::host::win32

#endif
