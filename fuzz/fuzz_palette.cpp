// GIMP palettes (--swatches): any text.
#include "fuzz_check.h"
#include "formats/gimp_palette.h"

// Refused text is a normal outcome; only an accepted palette with a channel out of range aborts
// the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    auto palette = sl::host::parseGimpPalette(textOf(data, size), "fuzz.gpl");
    if (!palette) return 0;
    // A NaN channel fails the comparisons too; an empty swatch list passes.
    for (const auto& swatch : palette.value().swatches)
        for (int i = 0; i < 3; ++i)
            require(swatch.colour.values[i] >= 0.0f && swatch.colour.values[i] <= 1.0f,
                    "palette channels are within 0 .. 1");
    return 0;
}
