// The stored parameter record (--params): any bytes; a record that decodes encodes back to
// the very same 228 bytes.
#include "fuzz_check.h"
#include "formats/param_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    const std::string_view bytes = textOf(data, size);
    auto record = sl::host::decodeParams(bytes, "fuzz.bin");
    if (!record) return 0;
    require(sl::host::encodeParams(record.value()) == bytes, "decode then encode is the input");
    return 0;
}
