// ELF images as the loader reads a plug-in file before loading it: any bytes; the header and
// program header checks that stand before dlopen take any image, for this host and for the
// other class; the resource section found, if any, lies inside the image and is read as
// resources.
#include "fuzz_check.h"
#include "loader/elf_loadable.h"
#include "loader/elf_sections.h"
#include "loader/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    const std::span<const uint8_t> image(data, size);
    (void)sl::host::checkElfLoadable(image, sl::host::hostElfTarget());
    (void)sl::host::checkElfLoadable(image, sl::host::ElfTarget{!sl::host::hostElfTarget().is64, 0});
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
