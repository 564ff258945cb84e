// The WebAssembly module reader: the custom sections of hand-made images, the refusals of
// what is not a module, and, in the WebAssembly build, the built plug-in: a side module whose
// "slres" section holds its resources.
#include "loader/wasm_sections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "loader/platform.h"

namespace {

using sl::host::readWasmCustomSections;

// The magic bytes "\0asm" and version 1 as a little-endian 32-bit number. These are 8 bytes, which
// is why the first section's errors below name byte 8.
std::vector<uint8_t> header() { return {0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00}; }

// A section: id, size, then (custom) the name and the bytes.
void addSection(std::vector<uint8_t>& image, uint8_t id, const std::string& name,
                const std::vector<uint8_t>& bytes) {
    // The body is built first because its size, which for a custom section includes the name and
    // its length byte, has to be written ahead of it.
    std::vector<uint8_t> body;
    if (id == 0) {
        // A single length byte is valid LEB only for names shorter than 128 bytes. For other ids
        // the name is ignored.
        body.push_back(static_cast<uint8_t>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
    }
    body.insert(body.end(), bytes.begin(), bytes.end());
    image.push_back(id);
    // The low seven bits go first with the continuation bit set, then the rest, which limits a
    // body to 16383 bytes. The "slres" body below is 1 + 5 + 200 = 206 bytes, written as CE 01. A
    // small body is padded: 11 becomes 8B 00, which the reader must accept too.
    image.push_back(static_cast<uint8_t>(0x80 | (body.size() & 0x7F)));  // two-byte LEB
    image.push_back(static_cast<uint8_t>(body.size() >> 7));
    image.insert(image.end(), body.begin(), body.end());
}

TEST(WasmSections, CustomSectionsAreFoundByNameBetweenTheOthers) {
    auto image = header();
    addSection(image, 0, "dylink.0", {1, 2});
    addSection(image, 1, "", {0x01, 0x60, 0x00, 0x00});  // a type section
    addSection(image, 0, "slres", std::vector<uint8_t>(200, 7));
    const auto sections = readWasmCustomSections(image);
    ASSERT_TRUE(sections) << sections.error();
    // The type section is passed over: only custom sections are listed.
    ASSERT_EQ(sections.value().size(), 2u);
    // The two bytes given, without the name that precedes them in the body.
    EXPECT_EQ(sections.value().at("dylink.0").size(), 2u);
    EXPECT_EQ(sections.value().at("slres").size(), 200u);
    EXPECT_EQ(sections.value().at("slres")[199], 7);
}

TEST(WasmSections, WhatIsNotAWellFormedModuleIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        const char* reason;
    };
    auto truncated = header();
    addSection(truncated, 0, "slres", std::vector<uint8_t>(50, 0));
    // The section still claims its 56 bytes, but only 46 are left.
    truncated.resize(truncated.size() - 10);
    auto version2 = header();
    version2[4] = 2;
    auto badName = header();
    // The section's size of 2 fits the image, but the name inside claims 9 bytes where one is
    // left, so the name is refused and not the section.
    badName.insert(badName.end(), {0x00, 0x02, 0x09, 'a'});
    const Case cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a WebAssembly module"},
        {"short", {0x00, 0x61}, "not a WebAssembly module"},
        {"version", version2, "WebAssembly version 2 is not 1"},
        {"truncated", truncated, "section at byte 8 runs past the end"},
        {"name", badName, "custom section at byte 8 has a bad name"},
    };
    for (const Case& c : cases) {
        const auto sections = readWasmCustomSections(c.image);
        ASSERT_FALSE(sections) << c.name;
        EXPECT_EQ(sections.error(), c.reason) << c.name;
    }
}

#if defined(__EMSCRIPTEN__)
// Reads the plug-in twice: through the section reader, and through the platform's own resource
// lookup, whose bytes must decode to a property list and dialogs.
TEST(WasmSections, TheBuiltPluginIsASideModuleCarryingItsResources) {
    const auto image = sl::host::platform::readFile(STORMLACE_PLUGIN_PATH);
    ASSERT_TRUE(image) << image.error();
    const auto sections = readWasmCustomSections(image.value());
    ASSERT_TRUE(sections) << sections.error();
    EXPECT_TRUE(sections.value().contains(sl::host::kWasmDylinkSection));
    ASSERT_TRUE(sections.value().contains("slres"));
    const auto resources = sl::host::platform::readModuleResources(STORMLACE_PLUGIN_PATH);
    ASSERT_TRUE(resources) << resources.error();
    const auto decoded = sl::host::decodeResources(resources.value());
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_FALSE(decoded.value().pipl.empty());
    EXPECT_FALSE(decoded.value().dialogs.empty());
}

#endif

}  // namespace
