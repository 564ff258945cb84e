// What the art host's suite files share: the one-line check macro, small helpers and the suite
// tables coreSuites() lists. Every entry that calls anything that can throw runs its body in
// slGuard or slGuardValue (sl_guard.h), so no exception reaches a plug-in; the few that only
// compute (the math suite) need none.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/host_services.h"
#include "sl_guard.h"
#include "sl_sdk.h"

namespace sl::host::core_suites {

#define SL_NEED(ptr, what)       \
    auto* ptr = services().what; \
    if (!ptr) return SL_ERR_BAD_STATE

inline void copyText(const std::string& text, char* out, int32_t size) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

inline bool finite(SLReal v) { return std::isfinite(v); }

// The published tables, one per suite (each defined with its suite's functions).
extern const SLBlocksSuiteV2 kBlocks;
extern const SLMdMemorySuiteV1 kMdMemory;
extern const SLRealMathSuiteV1 kRealMath;
extern const SLArtSuiteV9 kArt;
extern const SLPathSuiteV4 kPath;
extern const SLPathStyleSuiteV5 kPathStyle;
extern const SLTagSuiteV2 kTag;
extern const SLBlendStyleSuiteV2 kBlendStyle;
extern const SLArtStyleSuiteV3 kArtStyle;
extern const SLSymbolSuiteV1 kSymbol;
extern const SLEnvelopeSuiteV1 kEnvelope;
extern const SLShapeConstructionSuiteV4 kShapes;
extern const SLTransformArtSuiteV1 kTransformArt;
extern const SLDocumentSuiteV7 kDocument;
extern const SLDocumentViewSuiteV7 kDocumentView;
extern const SLUndoSuiteV4 kUndo;
extern const SLLayerSuiteV9 kLayer;
extern const SLSwatchListSuiteV4 kSwatchList;
extern const SLUserSuiteV5 kUser;
extern const SLRandomSuiteV3 kRandom;
extern const SLFilterSuiteV2 kFilter;
extern const SLMenuSuiteV7 kMenu;
extern const SLMatchingArtSuiteV4 kMatchingArt;

}  // namespace sl::host::core_suites
