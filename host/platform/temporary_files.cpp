#include "platform/temporary_files.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <signal.h>
#include <unistd.h>
#endif

namespace sl::host {

namespace {

constexpr size_t kSlots = 256;

// A slot is free, being filled or emptied by one thread, or holds a path the handler may
// remove. Only "ready" slots are read by the handler, and a path is complete before its slot
// becomes ready.
enum SlotState : int { kFree = 0, kBusy = 1, kReady = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    char path[kMaxTemporaryPath] = {};
};

// Constant-initialised: the table lies in zeroed memory that no page of is touched until a
// temporary file is remembered. Initialised at start-up instead, its megabyte was written, a
// page fault for each of its pages, by every process, --version included.
constinit Slot slots[kSlots];
std::atomic<size_t> remembered{0};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the states");

#if !defined(_WIN32)
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void removeTemporariesAndEnd(int signal) {
    removeRememberedTemporaries();
    // The default disposition again, and the same signal: the process ends as it would have
    // without this handler (the status the parent sees says which signal it was).
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

void installHandlerOnce() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    for (const int signal : kCleanupSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction handler {};
        handler.sa_handler = removeTemporariesAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : kCleanupSignals) sigaddset(&handler.sa_mask, other);
        ::sigaction(signal, &handler, nullptr);
    }
}
#else
void installHandlerOnce() {}
#endif

}  // namespace

void removeRememberedTemporaries() {
#if !defined(_WIN32)
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == kReady) ::unlink(slot.path);
#else
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == kReady) std::remove(slot.path);
#endif
}

TemporarySlot rememberTemporary(const char* path) {
    const size_t length = std::strlen(path);
    if (length >= kMaxTemporaryPath) return -1;
    installHandlerOnce();
    for (size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kBusy, std::memory_order_acquire))
            continue;
        std::memcpy(slots[i].path, path, length + 1);
        slots[i].state.store(kReady, std::memory_order_release);
        remembered.fetch_add(1);
        return static_cast<TemporarySlot>(i);
    }
    return -1;
}

void forgetTemporary(TemporarySlot slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= kSlots) return;
    slots[slot].state.store(kFree, std::memory_order_release);
    remembered.fetch_sub(1);
}

size_t rememberedTemporaries() { return remembered.load(); }

#if !defined(_WIN32)
CleanupSignalsHeld::CleanupSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kCleanupSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

CleanupSignalsHeld::~CleanupSignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}
#else
CleanupSignalsHeld::CleanupSignalsHeld() = default;
CleanupSignalsHeld::~CleanupSignalsHeld() = default;
#endif

}  // namespace sl::host
