// A host session for the art host's suites: one document, random source, memory and filter
// registry installed in services(), and every core suite looked up by name and version the
// way the basic suite does.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/filter_registry.h"
#include "core/geometry.h"
#include "core/host_services.h"
#include "core/memory.h"
#include "core/random_source.h"
#include "core/suite_entry.h"

namespace sl::host::test {

inline const void* findSuite(const char* name, int32_t version) {
    for (const SuiteEntry& e : coreSuites())
        if (std::strcmp(e.name, name) == 0 && e.version == version) return e.suite;
    return nullptr;
}

template <class T>
const T* suite(const char* name, int32_t version) {
    return static_cast<const T*>(findSuite(name, version));
}

class CoreHost : public ::testing::Test {
public:
    void SetUp() override {
        HostServices& s = services();
        s.document = &doc;
        s.random = &random;
        s.memory = &memory;
        s.filters = &filters;
        art = suite<SLArtSuiteV9>(SL_ART_SUITE, SL_ART_SUITE_VERSION);
        path = suite<SLPathSuiteV4>(SL_PATH_SUITE, SL_PATH_SUITE_VERSION);
        style = suite<SLPathStyleSuiteV5>(SL_PATH_STYLE_SUITE, SL_PATH_STYLE_SUITE_VERSION);
        math = suite<SLRealMathSuiteV1>(SL_REAL_MATH_SUITE, SL_REAL_MATH_SUITE_VERSION);
        xform =
            suite<SLTransformArtSuiteV1>(SL_TRANSFORM_ART_SUITE, SL_TRANSFORM_ART_SUITE_VERSION);
        shapes = suite<SLShapeConstructionSuiteV4>(SL_SHAPE_CONSTRUCTION_SUITE,
                                                   SL_SHAPE_CONSTRUCTION_SUITE_VERSION);
        undo = suite<SLUndoSuiteV4>(SL_UNDO_SUITE, SL_UNDO_SUITE_VERSION);
        blend = suite<SLBlendStyleSuiteV2>(SL_BLEND_STYLE_SUITE, SL_BLEND_STYLE_SUITE_VERSION);
        md = suite<SLMdMemorySuiteV1>(SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
        blocks = suite<SLBlocksSuiteV2>(SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
        ASSERT_TRUE(art && path && style && math && xform && shapes && undo && blend && md &&
                    blocks);
    }
    void TearDown() override { services() = HostServices{}; }

    // An open two-point path through the Art and Path suites.
    SLArtHandle line(SLReal x0, SLReal y0, SLReal x1, SLReal y1) {
        SLArtHandle h = nullptr;
        EXPECT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), SL_ERR_NONE);
        SLPathSegment s[2] = {corner(x0, y0), corner(x1, y1)};
        EXPECT_EQ(path->SetPathSegments(h, 0, 2, s), SL_ERR_NONE);
        return h;
    }

    static SLPathSegment corner(SLReal x, SLReal y) {
        return SLPathSegment{{x, y}, {x, y}, {x, y}, 1};
    }

    Document doc;
    RandomSource random;
    Memory memory;
    FilterRegistry filters;

    const SLArtSuiteV9* art = nullptr;
    const SLPathSuiteV4* path = nullptr;
    const SLPathStyleSuiteV5* style = nullptr;
    const SLRealMathSuiteV1* math = nullptr;
    const SLTransformArtSuiteV1* xform = nullptr;
    const SLShapeConstructionSuiteV4* shapes = nullptr;
    const SLUndoSuiteV4* undo = nullptr;
    const SLBlendStyleSuiteV2* blend = nullptr;
    const SLMdMemorySuiteV1* md = nullptr;
    const SLBlocksSuiteV2* blocks = nullptr;
};

// Everything the document holds about its art, in paint order, for exact comparisons.
struct ArtRecord {
    int depth;
    int32_t type;
    bool closed;
    int32_t attr;
    std::vector<SLPathSegment> segments;
    SLPathStyle style;
    SLReal opacity;
    std::vector<std::pair<std::string, std::string>> tags;

    bool operator==(const ArtRecord& o) const {
        return depth == o.depth && type == o.type && closed == o.closed && attr == o.attr &&
               segments.size() == o.segments.size() &&
               (segments.empty() || std::memcmp(segments.data(), o.segments.data(),
                                                segments.size() * sizeof(SLPathSegment)) == 0) &&
               std::memcmp(&style, &o.style, sizeof style) == 0 &&
               std::memcmp(&opacity, &o.opacity, sizeof opacity) == 0 && tags == o.tags;
    }
};

// The bounds of `art` measured afresh from the geometry of it and everything below it, as the
// document's bounds are defined (core/geometry.h: pathExtent), without the document's store.
inline void addMeasured(const Document& d, SLArtHandle art, Extent& e) {
    const ArtNode* n = d.find(art);
    if (n == nullptr) return;
    e.add(pathExtent(n->segments, n->closed));
    for (SLArtHandle child : d.children(art)) addMeasured(d, child, e);
}
inline SLRealRect measuredBounds(const Document& d, SLArtHandle art) {
    Extent e;
    addMeasured(d, art, e);
    return e.rect();
}

// Every live object's bounds as the Art suite answers them (the document keeps them between
// changes) are its measured bounds, to the bit. Asking also has the document keep them, so the
// next change meets kept bounds to forget or carry over.
inline void expectKeptBoundsMeasured(const Document& d, const SLArtSuiteV9* art,
                                     const char* after) {
    d.forEachArt([&](SLArtHandle h, const ArtNode&, int) {
        SLRealRect kept{};
        ASSERT_EQ(art->GetArtBounds(h, &kept), SL_ERR_NONE);
        const SLRealRect measured = measuredBounds(d, h);
        EXPECT_EQ(std::memcmp(&kept, &measured, sizeof kept), 0)
            << after << ": kept " << kept.left << " " << kept.top << " " << kept.right << " "
            << kept.bottom << ", measured " << measured.left << " " << measured.top << " "
            << measured.right << " " << measured.bottom;
    });
}

inline std::vector<ArtRecord> snapshot(const Document& d) {
    std::vector<ArtRecord> out;
    d.forEachArt([&](SLArtHandle, const ArtNode& n, int depth) {
        out.push_back(
            {depth, n.type, n.closed, n.userAttr, n.segments, n.style, n.opacity, n.tags});
    });
    return out;
}

}  // namespace sl::host::test
