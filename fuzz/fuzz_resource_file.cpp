// The binary resource format a plug-in carries (.res): any bytes, parsed and decoded into the
// plug-in's resources as the loader does.
#include "fuzz_check.h"
#include "loader/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto resources = sl::host::parseResFile({data, size});
    if (!resources) return 0;
    (void)sl::host::decodeResources(resources.value());
    return 0;
}
