// The host suites the plug-in uses. Each pointer is set by the suite acquisition at the start
// of a message and cleared when the message ends; outside a message every one is null, so no
// code may keep a suite pointer across messages.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

extern const SLBlocksSuiteV2* gBlocks;
extern const SLAccessSuiteV3* gAccess;
extern const SLMdMemorySuiteV1* gMemory;
extern const SLRealMathSuiteV1* gMath;
extern const SLArtSuiteV9* gArt;
extern const SLUserSuiteV5* gUser;
extern const SLDocumentSuiteV7* gDocument;
extern const SLDocumentViewSuiteV7* gView;
extern const SLUndoSuiteV4* gUndo;
extern const SLPathSuiteV4* gPath;
extern const SLPathStyleSuiteV5* gPathStyle;
extern const SLRandomSuiteV3* gRandom;
extern const SLTagSuiteV2* gTag;
extern const SLTransformArtSuiteV1* gTransform;
extern const SLSwatchListSuiteV4* gSwatches;
extern const SLBlendStyleSuiteV2* gBlend;
extern const SLArtStyleSuiteV3* gArtStyle;
extern const SLSymbolSuiteV1* gSymbol;
extern const SLEnvelopeSuiteV1* gEnvelope;
extern const SLShapeConstructionSuiteV4* gShapes;
extern const SLLayerSuiteV9* gLayer;
extern const SLMatchingArtSuiteV4* gMatching;
extern const SLMenuSuiteV7* gMenu;
extern const SLFilterSuiteV2* gFilter;
extern const SLADMBasicSuiteV2* gAdmBasic;
extern const SLADMDialogSuiteV3* gAdmDialog;
extern const SLADMItemSuiteV4* gAdmItem;
extern const SLADMIconSuiteV1* gAdmIcon;
extern const SLADMNotifierSuiteV1* gAdmNotifier;
extern const SLADMListSuiteV1* gAdmList;
extern const SLADMEntrySuiteV2* gAdmEntry;
extern const SLADMTrackerSuiteV1* gAdmTracker;

}  // namespace stormlace
