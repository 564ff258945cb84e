/*
 * Constructed on the first call, then shared by every caller in the process.
 */
#include "host_services.h"

namespace sl::host {

HostServices& services() {
    static HostServices current;
    return current;
}

}  // namespace sl::host
