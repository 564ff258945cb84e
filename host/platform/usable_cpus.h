// How many processors this process may run on: the CPUs of its affinity mask where the system
// has one (so `taskset -c 0,1` or a container's limit counts 2), else the hardware's count.
// The one place the host asks; thread and process pools size themselves from it.
#pragma once

namespace sl::host {

int usableCpus();  // at least 1

}  // namespace sl::host
