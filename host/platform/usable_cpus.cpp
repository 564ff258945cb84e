#include "platform/usable_cpus.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sl::host {

int usableCpus() {
#if defined(__EMSCRIPTEN__)
    return 1;  // the WebAssembly build has no threads: all parallel work runs on the caller's
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace sl::host
