// What a Windows module file (PE) declares, read from its bytes: the counterpart for DLLs of
// what nm and readelf tell of an ELF module, so tests check the built DLLs the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stormlace::test {

struct PeImage {
    uint16_t machine = 0;              // 0x14c: i386
    uint16_t characteristics = 0;      // 0x2000: a DLL
    uint32_t resourceSize = 0;         // of the resource directory; 0 when there is none
    std::vector<std::string> exports;  // exported names, in the file's (sorted) order
    std::vector<std::string> imports;  // names of the DLLs it imports from

    bool isDll() const { return (characteristics & 0x2000) != 0; }
};

// The image's declarations; nullopt with `error` when the bytes are not a well-formed PE file.
std::optional<PeImage> readPeImage(const std::vector<uint8_t>& bytes, std::string& error);
// The same for the file at `path`.
std::optional<PeImage> readPeFile(const std::string& path, std::string& error);

}  // namespace stormlace::test
