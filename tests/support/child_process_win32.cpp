/*
 * Runs a child program with its standard streams bound to files and turns its end into one status
 * number. runChild first changes its own environment, because CreateProcessW hands the child a
 * copy of it at that moment, then joins argv into the single command line Windows takes. The
 * stream files are opened before the start and this process's handles to them closed right after
 * it, whether or not it worked. A local destructor puts the variables back on each way out.
 */
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <utility>

#include "platform/win32_text.h"
#include "support/child_process.h"

namespace stormlace::cli_test {

namespace {

// One argument as the C runtime's command-line parser reads it back: quoted when it has
// blanks or quotes, backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& arg) {
    // An empty argument still needs its quotes, or it would vanish between two blanks and shift
    // those after it.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 1 * 2 + 1 = 3: two read back as the backslash, the
        // third escapes the quote.
        if (c == L'"')
            out.append(backslashes * 2 + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Backslashes at the end stand before the closing quote, so `a b\` becomes `"a b\\"`; left
    // single, the last would escape that quote.
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

// The TRUE makes the handle inheritable, without which the child could not use it as a standard
// stream.
HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(sl::host::win32::widen(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int runChild(const std::vector<std::string>& argv, const std::string& folder,
             const std::string& outPath, const std::string& errPath, const ChildSetup& setup,
             std::string& error) {
    // The child inherits this process's environment: the variables are set here for it and
    // put back afterwards (the tests start one child at a time).
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> previous;
    for (const auto& [name, value] : setup.environment) {
        const std::wstring wideName = sl::host::win32::widen(name);
        wchar_t buffer[32768];
        // The length excludes the terminator; a value too big for the buffer gives the size needed
        // instead, hence the upper bound.
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer, 32768);
        previous.emplace_back(wideName,
                              length > 0 && length < 32768
                                  ? std::optional<std::wstring>(std::wstring(buffer, length))
                                  : std::nullopt);
        SetEnvironmentVariableW(wideName.c_str(), sl::host::win32::widen(value).c_str());
    }
    // Holds a reference, so `previous` must be declared first to outlive it. A null value deletes
    // the variable.
    struct Restore {
        std::vector<std::pair<std::wstring, std::optional<std::wstring>>>& previous;
        ~Restore() {
            for (const auto& [name, value] : previous)
                SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
        }
    } restore{previous};
    std::wstring commandLine;
    for (const std::string& arg : argv) {
        if (!commandLine.empty()) commandLine.push_back(L' ');
        commandLine += quoted(sl::host::win32::widen(arg));
    }
    HANDLE in =
        inheritable(setup.inPath.empty() ? "NUL" : setup.inPath, GENERIC_READ, OPEN_EXISTING);
    HANDLE out = inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    auto closeAll = [&]() {
        for (HANDLE h : {in, out, err})
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    };
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        error = "cannot open the output files: " + sl::host::win32::systemMessage(GetLastError());
        closeAll();
        return -2;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring application = sl::host::win32::widen(argv.at(0));
    const std::wstring directory = sl::host::win32::widen(folder);
    // The command line goes in through data() because CreateProcessW may write to that buffer.
    // Handle inheritance must be TRUE for the standard handles to reach the child.
    const BOOL started =
        CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW, nullptr, directory.c_str(), &startup, &process);
    // Read before closeAll, whose calls may overwrite the last error.
    const DWORD startError = GetLastError();
    closeAll();
    if (!started) {
        error = "cannot start " + argv.at(0) + ": " +
                sl::host::win32::systemMessage(startError, argv.at(0));
        return -2;
    }
    // The process handle is still open here, so the id can't be reused while the callback runs,
    // even if the child has ended.
    if (setup.whileRunning) setup.whileRunning(static_cast<long>(process.dwProcessId));
    WaitForSingleObject(process.hProcess, INFINITE);
    // Exit code 3 returns 3; an access violation, 0xC0000005, is above 255 and returns -1.
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Exit codes past a byte are the system's exception codes: the tool crashed.
    return code <= 255 ? static_cast<int>(code) : -1;
}

}  // namespace stormlace::cli_test

#endif
