/*
 * Fills and empties the process-wide suite pointers around a message. Each table row pairs a
 * suite's name and version with two small functions that write and read its pointer, so
 * acquisition and release are plain loops over the rows. suiteNesting decides whether a call does
 * real work: only the outermost acquire and its matching release talk to the host, and calls
 * between them just count.
 */
#include "shell/suite_table.h"

#include <cstdio>
#include <type_traits>

#include "shell/host_suites.h"

namespace stormlace {

const SLBlocksSuiteV2* gBlocks = nullptr;
const SLAccessSuiteV3* gAccess = nullptr;
const SLMdMemorySuiteV1* gMemory = nullptr;
const SLRealMathSuiteV1* gMath = nullptr;
const SLArtSuiteV9* gArt = nullptr;
const SLUserSuiteV5* gUser = nullptr;
const SLDocumentSuiteV7* gDocument = nullptr;
const SLDocumentViewSuiteV7* gView = nullptr;
const SLUndoSuiteV4* gUndo = nullptr;
const SLPathSuiteV4* gPath = nullptr;
const SLPathStyleSuiteV5* gPathStyle = nullptr;
const SLRandomSuiteV3* gRandom = nullptr;
const SLTagSuiteV2* gTag = nullptr;
const SLTransformArtSuiteV1* gTransform = nullptr;
const SLSwatchListSuiteV4* gSwatches = nullptr;
const SLBlendStyleSuiteV2* gBlend = nullptr;
const SLArtStyleSuiteV3* gArtStyle = nullptr;
const SLSymbolSuiteV1* gSymbol = nullptr;
const SLEnvelopeSuiteV1* gEnvelope = nullptr;
const SLShapeConstructionSuiteV4* gShapes = nullptr;
const SLLayerSuiteV9* gLayer = nullptr;
const SLMatchingArtSuiteV4* gMatching = nullptr;
const SLMenuSuiteV7* gMenu = nullptr;
const SLFilterSuiteV2* gFilter = nullptr;
const SLADMBasicSuiteV2* gAdmBasic = nullptr;
const SLADMDialogSuiteV3* gAdmDialog = nullptr;
const SLADMItemSuiteV4* gAdmItem = nullptr;
const SLADMIconSuiteV1* gAdmIcon = nullptr;
const SLADMNotifierSuiteV1* gAdmNotifier = nullptr;
const SLADMListSuiteV1* gAdmList = nullptr;
const SLADMEntrySuiteV2* gAdmEntry = nullptr;
const SLADMTrackerSuiteV1* gAdmTracker = nullptr;

int16_t suiteNesting = 0;

namespace {

// The pointer variable is itself the template argument, so the two lambdas capture nothing and
// convert to the plain function pointers of SuiteDestination. The cast trusts the row: the
// compiler cannot check that the named pointer's type fits the suite and version beside it.
template <auto& Pointer>
constexpr SuiteDestination into() {
    using Target = std::remove_reference_t<decltype(Pointer)>;
    return {[](const void* suite) { Pointer = static_cast<Target>(suite); },
            []() -> const void* { return Pointer; }};
}

// Result of the outermost acquisition, answered again by nested calls: a handler re-entered
// while the outer acquisition had failed must not run on a partial set of suites.
SLErr outerAcquisitionResult = 0;

// Needs gAdmBasic to be set; acquireSuites tests that before calling.
void announceLoadingError(SLErr error, const SuiteTableEntry& entry) {
    char text[256];
    std::snprintf(text, sizeof text, "Suite Loading Error: %d, suite: %s, version: %d!",
                  static_cast<int>(error), entry.name, static_cast<int>(entry.version));
    gAdmBasic->MessageAlert(text);
}

}  // namespace

// ADM Basic is row 25, so a failure in the 24 rows before it ends the loop before the alert suite
// is acquired. Too few rows for kSuiteTableSize would leave null function pointers that the loops
// call.
const SuiteTableEntry SuiteTable[kSuiteTableSize] = {
    {SL_BLOCKS_SUITE, 2, into<gBlocks>()},
    {SL_ACCESS_SUITE, 3, into<gAccess>()},
    {SL_MDMEMORY_SUITE, 1, into<gMemory>()},
    {SL_REAL_MATH_SUITE, 1, into<gMath>()},
    {SL_ART_SUITE, 9, into<gArt>()},
    {SL_USER_SUITE, 5, into<gUser>()},
    {SL_DOCUMENT_SUITE, 7, into<gDocument>()},
    {SL_DOCUMENT_VIEW_SUITE, 7, into<gView>()},
    {SL_UNDO_SUITE, 4, into<gUndo>()},
    {SL_PATH_SUITE, 4, into<gPath>()},
    {SL_PATH_STYLE_SUITE, 5, into<gPathStyle>()},
    {SL_RANDOM_SUITE, 3, into<gRandom>()},
    {SL_TAG_SUITE, 2, into<gTag>()},
    {SL_TRANSFORM_ART_SUITE, 1, into<gTransform>()},
    {SL_SWATCH_LIST_SUITE, 4, into<gSwatches>()},
    {SL_BLEND_STYLE_SUITE, 2, into<gBlend>()},
    {SL_ART_STYLE_SUITE, 3, into<gArtStyle>()},
    {SL_SYMBOL_SUITE, 1, into<gSymbol>()},
    {SL_ENVELOPE_SUITE, 1, into<gEnvelope>()},
    {SL_SHAPE_CONSTRUCTION_SUITE, 4, into<gShapes>()},
    {SL_LAYER_SUITE, 9, into<gLayer>()},
    {SL_MATCHING_ART_SUITE, 4, into<gMatching>()},
    {SL_MENU_SUITE, 7, into<gMenu>()},
    {SL_FILTER_SUITE, 2, into<gFilter>()},
    {SL_ADM_BASIC_SUITE, 2, into<gAdmBasic>()},
    {SL_ADM_DIALOG_SUITE, 3, into<gAdmDialog>()},
    {SL_ADM_ITEM_SUITE, 4, into<gAdmItem>()},
    {SL_ADM_ICON_SUITE, 1, into<gAdmIcon>()},
    {SL_ADM_NOTIFIER_SUITE, 1, into<gAdmNotifier>()},
    {SL_ADM_LIST_SUITE, 1, into<gAdmList>()},
    {SL_ADM_ENTRY_SUITE, 2, into<gAdmEntry>()},
    {SL_ADM_TRACKER_SUITE, 1, into<gAdmTracker>()},
};

SLErr acquireSuites(SLBasicSuite* basic) {
    if (suiteNesting != 0) {
        ++suiteNesting;
        return outerAcquisitionResult;
    }
    SLErr result = 0;
    for (const SuiteTableEntry& entry : SuiteTable) {
        const void* suite = nullptr;
        SLErr error = basic->AcquireSuite(entry.name, entry.version, &suite);
        if (error == 0 && suite == nullptr) {
            // Success without a suite cannot be used: give the acquisition back and treat the
            // suite as missing.
            basic->ReleaseSuite(entry.name, entry.version);
            error = SL_ERR_SUITE_NOT_FOUND;
        }
        if (error != 0) {
            // Storing null before the alert test matters when ADM Basic itself is the failing row:
            // gAdmBasic is then null and no alert is tried.
            entry.destination.store(nullptr);
            if (gAdmBasic != nullptr) announceLoadingError(error, entry);
            // Suites of earlier rows stay held here; the paired releaseSuites gives them back.
            result = error;
            break;
        }
        entry.destination.store(suite);
    }
    ++suiteNesting;
    outerAcquisitionResult = result;
    return result;
}

SLErr releaseSuites(SLBasicSuite* basic) {
    SLErr result = 0;
    if (suiteNesting == 1) {
        for (const SuiteTableEntry& entry : SuiteTable) {
            // After a failed acquisition the rows from the failing one on were not acquired; their
            // null pointers keep this loop from releasing them.
            if (entry.destination.load() == nullptr) continue;  // not held
            const SLErr error = basic->ReleaseSuite(entry.name, entry.version);
            if (error != 0) {
                result = error;
                break;
            }
            entry.destination.store(nullptr);
        }
        outerAcquisitionResult = 0;
    }
    // Stopping at 0 matters: a count of -1 would look like a nested call to acquireSuites, which
    // would then acquire nothing.
    if (suiteNesting > 0) --suiteNesting;
    return result;
}

}  // namespace stormlace
