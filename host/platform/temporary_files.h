// The temporary files this process has made and not yet renamed or removed, kept where a
// signal handler can reach them: when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends the process, the
// handler removes every one of them and then lets the signal end the process as it would have.
//
// The table is fixed (no allocation, no lock), so the handler uses only unlink() and raise();
// the handler is installed with the first temporary file, and only for the signals whose
// disposition is still the default (a program that handles them itself keeps its handler).
#pragma once

#include <cstddef>

#if !defined(_WIN32)
#include <signal.h>
#endif

namespace sl::host {

// The slot that names one temporary file; a negative value is no slot.
using TemporarySlot = int;

inline constexpr size_t kMaxTemporaryPath = 4096;  // with its NUL

// Remembers `path` (a NUL-terminated path shorter than kMaxTemporaryPath) for removal on a
// signal. Returns -1 when the table is full or the path too long: the file is then not
// removed on a signal, but everything else about it works.
TemporarySlot rememberTemporary(const char* path);

// Forgets the slot (after the file was renamed or removed); -1 is ignored.
void forgetTemporary(TemporarySlot slot);

// Removes every file the table holds; async-signal-safe (unlink only), for the handlers of
// other signals that end the process (platform/fatal_signals.h).
void removeRememberedTemporaries();

// How many files the table holds now (for tests).
size_t rememberedTemporaries();

// Blocks the cleanup signals in the calling thread while it lives, so a file is never created
// without being remembered (a signal between the two would leave it behind).
class CleanupSignalsHeld {
public:
    CleanupSignalsHeld();
    ~CleanupSignalsHeld();
    CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
    CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;

private:
#if !defined(_WIN32)
    sigset_t saved_;  // the thread's mask before
#endif
};

}  // namespace sl::host
