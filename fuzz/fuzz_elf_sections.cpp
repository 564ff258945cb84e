// ELF images as the loader reads a plug-in file before loading it: any bytes; the resource
// section found, if any, lies inside the image and is read as resources.
#include "fuzz_check.h"
#include "loader/elf_sections.h"
#include "loader/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    const std::span<const uint8_t> image(data, size);
    if (!sl::host::readElfInfo(image)) return 0;
    auto section = sl::host::findElfSection(image, ".slres");
    if (!section || !section.value()) return 0;
    const std::span<const uint8_t> bytes = *section.value();
    require(bytes.data() >= data && bytes.data() + bytes.size() <= data + size,
            "a section lies inside its image");
    if (auto resources = sl::host::parseResFile(bytes))
        (void)sl::host::decodeResources(resources.value());
    return 0;
}
