/*
 * Gives a program its arguments as UTF-8 and its standard streams as plain bytes; on Windows both
 * take system calls, elsewhere argv is copied and the streams are left alone.
 */
#include "platform/native_program.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// shellapi.h needs the types windows.h declares first.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/win32_text.h"
#endif

namespace sl::host::native {

#if defined(_WIN32)

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If Windows cannot split the command line, argv is used as it stands.
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(win32::narrow(wide[i]));
    // The array and its strings are one allocation, so one call frees them, after every argument
    // has been converted.
    LocalFree(wide);
    return args;
}

void useBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#else

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void useBinaryStandardStreams() {}

#endif

}  // namespace sl::host::native
