// Scripted random numbers (--random-values, a run record's random attribute): any text; what
// reads is a list of floats in [0, 1).
#include "fuzz_check.h"
#include "formats/random_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    auto values = sl::host::parseRandomValues(textOf(data, size), "fuzz.txt");
    if (!values) return 0;
    require(!values.value().empty(), "a list that reads holds a number");
    for (const float value : values.value())
        require(value >= 0.0f && value < 1.0f, "every scripted number is in [0, 1)");
    return 0;
}
