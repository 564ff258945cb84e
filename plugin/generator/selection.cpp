#include "generator/selection.h"

#include <iterator>

#include "shell/host_suites.h"
#include "shell/plugin_globals.h"

namespace stormlace {

namespace {

// Selected art of the kinds whose copies can stand in for a shape, in the order of the
// request.
constexpr SLMatchingArtSpec kSelectedArt[] = {
    {SL_ART_PATH, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
    {SL_ART_SYMBOL, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
    {SL_ART_PLACED, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
    {SL_ART_RASTER, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
    {SL_ART_MESH, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
};

}  // namespace

SLErr captureSelection() {
    if (gGlobals == nullptr) return SL_ERR_BAD_STATE;
    PluginGlobals& globals = *gGlobals;
    // A list still held from an earlier capture is released rather than dropped, so its
    // handle is not lost.
    if (globals.selectionArt != nullptr) releaseSelection();
    globals.selectionArt = nullptr;

    const SLErr error =
        gMatching->GetMatchingArt(kSelectedArt, static_cast<int32_t>(std::size(kSelectedArt)),
                                  &globals.selectionArt, &globals.selectionCount);
    if (error != 0) {
        releaseSelection();
        return error;
    }
    if (globals.selectionCount <= 0) {
        releaseSelection();
        return 0;
    }

    // The list is read only as far as the host's block reaches.
    size_t size = 0;
    if (globals.selectionArt == nullptr ||
        gMemory->GetHandleSize(globals.selectionArt, &size) != 0 ||
        *globals.selectionArt == nullptr ||
        size < static_cast<size_t>(globals.selectionCount) * sizeof(SLArtHandle)) {
        releaseSelection();
        return SL_ERR_BAD_HANDLE;
    }
    const auto* art = static_cast<const SLArtHandle*>(*globals.selectionArt);
    for (int32_t i = 0; i < globals.selectionCount; ++i) {
        if (art[i] == nullptr) continue;
        SLRealRect bounds{};
        if (const SLErr boundsError = gArt->GetArtBounds(art[i], &bounds); boundsError != 0) {
            releaseSelection();
            return boundsError;
        }
    }
    return 0;
}

void releaseSelection() {
    if (gGlobals == nullptr) return;
    if (gGlobals->selectionArt != nullptr && gMemory != nullptr) {
        gMemory->DisposeHandle(gGlobals->selectionArt);
        gGlobals->selectionArt = nullptr;
    }
    gGlobals->selectionCount = -1;
}

}  // namespace stormlace
