/*
 * Prints one last line and ends the process with status 2 when a fatal signal arrives or the time
 * limit passes. Ordinary code fills fixed buffers beforehand: the prefix, the timeout text and the
 * message now in flight. The handlers only read these, write them to standard error, remove the
 * remembered temporary files and exit. MessageInFlight objects keep the current message up to
 * date, so they must surround each call into a plug-in.
 */
#include "platform/fatal_signals.h"

#include <atomic>
#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "platform/temporary_files.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace sl::host {

namespace {

// What the handlers print, written before they can run; each ends in a NUL that is never
// overwritten, so a handler reading one while it changes reads a bounded string.
char gPrefix[64];
// As large as MessageInFlight::previous_, so saving and restoring a message cuts nothing off.
char gMessage[160];  // "\"AI Filter\"/\"Go\"", or empty outside messages
char gTimeout[64];   // "the run took longer than 5 seconds"

// Copies at most capacity - 1 characters and cuts off the rest, so the last byte of a buffer only
// ever holds NUL. The capacity must be at least 1.
void copyBounded(char* to, size_t capacity, const char* from) {
    size_t n = 0;
    while (n + 1 < capacity && from[n] != '\0') {
        to[n] = from[n];
        ++n;
    }
    to[n] = '\0';
}

#if defined(_WIN32)
void put(const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)),
              &written, nullptr);
}
[[noreturn]] void end() {
    removeRememberedTemporaries();
    TerminateProcess(GetCurrentProcess(), 2);
    // Never returns, as [[noreturn]] demands, even if TerminateProcess does.
    for (;;) {
    }
}
#else
void put(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // write() may take only part of the text, so the loop goes on with the rest. On an error
        // it gives up, as there is nowhere left to report it.
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}
// _exit() skips atexit handlers and static destructors, which could hang or fault again in a
// crashed process; that is why the temporary files are removed explicitly first.
[[noreturn]] void end() {
    removeRememberedTemporaries();
    ::_exit(2);
}
#endif

// "the plug-in crashed (WHAT) while handling MESSAGE", or the host's crash outside messages.
[[noreturn]] void reportCrash(const char* what) {
    put(gPrefix);
    // An empty message means that no MessageInFlight is alive, so the crash is put down to the
    // host.
    if (gMessage[0] != '\0') {
        put("the plug-in crashed (");
        put(what);
        put(") while handling ");
        put(gMessage);
    } else {
        put("the host crashed (");
        put(what);
        put(") outside the plug-in's messages");
    }
    put("\n");
    end();
}

[[noreturn]] void reportTimeout() {
    put(gPrefix);
    put(gTimeout);
    if (gMessage[0] != '\0') {
        put(" (the plug-in was handling ");
        put(gMessage);
        put(")");
    }
    put("\n");
    end();
}

#if !defined(_WIN32)
const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "segmentation fault, SIGSEGV";
        case SIGBUS: return "bus error, SIGBUS";
        case SIGILL: return "illegal instruction, SIGILL";
        case SIGFPE: return "arithmetic fault, SIGFPE";
        case SIGABRT: return "aborted, SIGABRT";
        default: return "signal";
    }
}

extern "C" void onFatalSignal(int signal) { reportCrash(signalName(signal)); }
extern "C" void onTimeout(int) { reportTimeout(); }

#if !defined(__EMSCRIPTEN__)
// Static, because after a stack overflow the normal stack has no room left for a handler's frame.
alignas(16) char gAlternateStack[64 * 1024];  // where the handler runs after a stack overflow
#endif
#else
LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info) {
    const DWORD code = info != nullptr && info->ExceptionRecord != nullptr
                           ? info->ExceptionRecord->ExceptionCode
                           : 0;
    reportCrash(code == EXCEPTION_ACCESS_VIOLATION   ? "access violation"
                : code == EXCEPTION_STACK_OVERFLOW   ? "stack overflow"
                : code == EXCEPTION_ILLEGAL_INSTRUCTION ? "illegal instruction"
                : code == EXCEPTION_INT_DIVIDE_BY_ZERO  ? "division by zero"
                                                        : "unhandled exception");
}
#endif

}  // namespace

// Saves the outer message before replacing it. Null names print as empty quotes, and a text beyond
// 159 characters is cut off.
MessageInFlight::MessageInFlight(const char* caller, const char* selector) {
    copyBounded(previous_, sizeof previous_, gMessage);
    char text[sizeof gMessage];
    std::snprintf(text, sizeof text, "\"%s\"/\"%s\"", caller != nullptr ? caller : "",
                  selector != nullptr ? selector : "");
    copyBounded(gMessage, sizeof gMessage, text);
}

// Restoring works only if nested objects end in reverse order of their creation, as local
// variables do.
MessageInFlight::~MessageInFlight() { copyBounded(gMessage, sizeof gMessage, previous_); }

void reportFatalSignals(const char* prefix) {
    static std::atomic<bool> installed{false};
    copyBounded(gPrefix, sizeof gPrefix, prefix);
    // The handlers are installed once per process; the prefix was copied above, so a later call
    // still replaces that.
    if (installed.exchange(true)) return;
#if defined(_WIN32)
    SetUnhandledExceptionFilter(onUnhandledException);
#else
#if !defined(__EMSCRIPTEN__)  // WebAssembly has no signal stacks (a fault there is a trap)
    // sigaltstack() applies to the calling thread only, so the thread that runs plug-ins should be
    // the one to call this.
    stack_t stack{};
    stack.ss_sp = gAlternateStack;
    stack.ss_size = sizeof gAlternateStack;
    ::sigaltstack(&stack, nullptr);
#endif
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    // SA_ONSTACK moves the handler to the alternate stack. SA_RESETHAND restores the default
    // action on entry, so a second fault of the same kind ends the process instead of entering the
    // handler again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        ::sigaction(signal, &action, nullptr);
#endif
}

void endRunAfter(double seconds, const char* prefix) {
    copyBounded(gPrefix, sizeof gPrefix, prefix);
    // The text is complete before the timer starts, so the handler has no formatting to do; 2.5
    // gives "2.5 s".
    std::snprintf(gTimeout, sizeof gTimeout, "the run took longer than its limit of %g s", seconds);
#if defined(_WIN32)
    // The detached thread captures the seconds by value, as it outlives this call. Nothing cancels
    // it: it reports unless the process ends first.
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        reportTimeout();
    }).detach();
#else
    struct sigaction action {};
    action.sa_handler = onTimeout;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    itimerval timer{};
    // Splits the limit into whole seconds and microseconds: 2.5 becomes 2 and 500000. The interval
    // stays zero, so the timer fires once.
    const auto whole = static_cast<long>(seconds);
    timer.it_value.tv_sec = whole;
    timer.it_value.tv_usec = static_cast<long>((seconds - static_cast<double>(whole)) * 1e6);
    // A timer value of zero would disarm the timer, so a limit below one microsecond is raised to
    // one.
    if (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0) timer.it_value.tv_usec = 1;
    ::setitimer(ITIMER_REAL, &timer, nullptr);
#endif
}

}  // namespace sl::host
