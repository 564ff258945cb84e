// The art host's suites: "SP Blocks Suite" and every "AI ..." suite. Each entry reaches the
// host's state through services(), validates what it is given and catches every exception:
// nothing thrown here may cross into a plug-in. The suites live in suites_<family>.cpp; this
// file lists them for the basic suite.
#include "core/suite_entry.h"
#include "core/suites_impl.h"

namespace sl::host {

namespace {

const SuiteEntry kCoreSuites[] = {
    {SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION, &core_suites::kBlocks},
    {SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION, &core_suites::kMdMemory},
    {SL_REAL_MATH_SUITE, SL_REAL_MATH_SUITE_VERSION, &core_suites::kRealMath},
    {SL_ART_SUITE, SL_ART_SUITE_VERSION, &core_suites::kArt},
    {SL_USER_SUITE, SL_USER_SUITE_VERSION, &core_suites::kUser},
    {SL_DOCUMENT_SUITE, SL_DOCUMENT_SUITE_VERSION, &core_suites::kDocument},
    {SL_DOCUMENT_VIEW_SUITE, SL_DOCUMENT_VIEW_SUITE_VERSION, &core_suites::kDocumentView},
    {SL_UNDO_SUITE, SL_UNDO_SUITE_VERSION, &core_suites::kUndo},
    {SL_PATH_SUITE, SL_PATH_SUITE_VERSION, &core_suites::kPath},
    {SL_PATH_STYLE_SUITE, SL_PATH_STYLE_SUITE_VERSION, &core_suites::kPathStyle},
    {SL_RANDOM_SUITE, SL_RANDOM_SUITE_VERSION, &core_suites::kRandom},
    {SL_TAG_SUITE, SL_TAG_SUITE_VERSION, &core_suites::kTag},
    {SL_TRANSFORM_ART_SUITE, SL_TRANSFORM_ART_SUITE_VERSION, &core_suites::kTransformArt},
    {SL_SWATCH_LIST_SUITE, SL_SWATCH_LIST_SUITE_VERSION, &core_suites::kSwatchList},
    {SL_BLEND_STYLE_SUITE, SL_BLEND_STYLE_SUITE_VERSION, &core_suites::kBlendStyle},
    {SL_ART_STYLE_SUITE, SL_ART_STYLE_SUITE_VERSION, &core_suites::kArtStyle},
    {SL_SYMBOL_SUITE, SL_SYMBOL_SUITE_VERSION, &core_suites::kSymbol},
    {SL_ENVELOPE_SUITE, SL_ENVELOPE_SUITE_VERSION, &core_suites::kEnvelope},
    {SL_SHAPE_CONSTRUCTION_SUITE, SL_SHAPE_CONSTRUCTION_SUITE_VERSION, &core_suites::kShapes},
    {SL_LAYER_SUITE, SL_LAYER_SUITE_VERSION, &core_suites::kLayer},
    {SL_MATCHING_ART_SUITE, SL_MATCHING_ART_SUITE_VERSION, &core_suites::kMatchingArt},
    {SL_MENU_SUITE, SL_MENU_SUITE_VERSION, &core_suites::kMenu},
    {SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION, &core_suites::kFilter},
};

}  // namespace

std::span<const SuiteEntry> coreSuites() { return kCoreSuites; }

}  // namespace sl::host
