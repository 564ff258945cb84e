/* The "AI" suites: document, art, paths, styles, swatches, transforms, undo, views, random
 * numbers, menus and filters. Valid only inside a message, between acquire and release. */
#ifndef STORMLACE_SDK_SL_SUITES_AI_H
#define STORMLACE_SDK_SL_SUITES_AI_H

#include "sl_types.h"

/* Art types. */
#define SL_ART_ANY 0
#define SL_ART_GROUP 1
#define SL_ART_PATH 2
#define SL_ART_COMPOUND_PATH 3
#define SL_ART_TEXT 4
#define SL_ART_PLACED 7
#define SL_ART_RASTER 9
#define SL_ART_MESH 11
#define SL_ART_SYMBOL 13

/* Paint orders: where new or duplicated art goes relative to a reference art. */
#define SL_PLACE_ABOVE 1       /* just above the reference */
#define SL_PLACE_BELOW 2       /* just below the reference */
#define SL_PLACE_INSIDE_ON_TOP 3    /* top child of the reference group */
#define SL_PLACE_INSIDE_ON_BOTTOM 4 /* bottom child of the reference group */
#define SL_PLACE_ABOVE_ALL 5   /* top of the current layer; the reference is ignored */
#define SL_PLACE_BELOW_ALL 6   /* bottom of the current layer; the reference is ignored */

/* Art user attributes. */
#define SL_ATTR_SELECTED 1
#define SL_ATTR_LOCKED 2
#define SL_ATTR_HIDDEN 4

#define SL_MDMEMORY_SUITE "AI MdMemory Suite"
#define SL_MDMEMORY_SUITE_VERSION 1
typedef struct SLMdMemorySuiteV1 {
    /* New handle of `size` zeroed bytes into *handle; the caller owns it until disposed (or
     * hands it to the host, as with a filter's parameter handle). */
    SLErr(SLAPI* NewHandle)(size_t size, SLMemHandle* handle);
    /* Dispose a handle; its block and master pointer are invalid afterwards. */
    SLErr(SLAPI* DisposeHandle)(SLMemHandle handle);
    /* Size in bytes of the handle's block into *size. */
    SLErr(SLAPI* GetHandleSize)(SLMemHandle handle, size_t* size);
    /* Resize the block; *handle's address may change, the handle stays the same. */
    SLErr(SLAPI* SetHandleSize)(SLMemHandle handle, size_t size);
} SLMdMemorySuiteV1;

#define SL_REAL_MATH_SUITE "AI Real Math Suite"
#define SL_REAL_MATH_SUITE_VERSION 1
typedef struct SLRealMathSuiteV1 {
    SLReal(SLAPI* Sin)(SLReal radians);                    /* result: sine */
    SLReal(SLAPI* Cos)(SLReal radians);                    /* result: cosine */
    SLReal(SLAPI* DegreeToRadian)(SLReal degrees);         /* result: radians */
    SLReal(SLAPI* RadianToDegree)(SLReal radians);         /* result: degrees */
    SLReal(SLAPI* Interpolate)(SLReal a, SLReal b, SLReal t); /* result: a + t * (b - a) */
    /* Result: the direction of point a seen from point b, atan2(a.v - b.v, a.h - b.h), in
     * radians (-pi, pi]; 0 for a null pointer. */
    SLReal(SLAPI* PointAngle)(const SLRealPoint* a, const SLRealPoint* b);
    SLErr(SLAPI* MatrixSetIdentity)(SLMatrix* m);
    SLErr(SLAPI* MatrixSetTranslate)(SLMatrix* m, SLReal tx, SLReal ty); /* m := translation */
    SLErr(SLAPI* MatrixSetScale)(SLMatrix* m, SLReal sx, SLReal sy);     /* m := scale */
    SLErr(SLAPI* MatrixSetRotate)(SLMatrix* m, SLReal radians);          /* m := rotation */
    SLErr(SLAPI* MatrixConcatTranslate)(SLMatrix* m, SLReal tx, SLReal ty); /* then translate */
    SLErr(SLAPI* MatrixConcatScale)(SLMatrix* m, SLReal sx, SLReal sy);     /* then scale */
    SLErr(SLAPI* MatrixConcatRotate)(SLMatrix* m, SLReal radians);          /* then rotate */
    /* *result := `first` followed by `second`; result may alias either. */
    SLErr(SLAPI* MatrixConcat)(const SLMatrix* first, const SLMatrix* second, SLMatrix* result);
    SLErr(SLAPI* MatrixTransformPoint)(const SLMatrix* m, const SLRealPoint* p, SLRealPoint* out);
} SLRealMathSuiteV1;

#define SL_ART_SUITE "AI Art Suite"
#define SL_ART_SUITE_VERSION 9
typedef struct SLArtSuiteV9 {
    /* New empty art of `type` (path, group or compound path) at `paintOrder` relative to
     * `prep` (null for ABOVE_ALL / BELOW_ALL) into *art. A new path gets the document's current
     * paint style, no segments, open. The art belongs to the document. */
    SLErr(SLAPI* NewArt)(int32_t type, int32_t paintOrder, SLArtHandle prep, SLArtHandle* art);
    /* Remove the art (and a group's children) from the document; its handle becomes stale. */
    SLErr(SLAPI* DisposeArt)(SLArtHandle art);
    /* Deep copy of `art` at `paintOrder` relative to `prep` into *copy. */
    SLErr(SLAPI* DuplicateArt)(SLArtHandle art, int32_t paintOrder, SLArtHandle prep,
                               SLArtHandle* copy);
    /* Bounds of the drawn geometry (Bezier extent, stroke not included) into *bounds. An art
     * without geometry answers an empty rectangle at 0,0. */
    SLErr(SLAPI* GetArtBounds)(SLArtHandle art, SLRealRect* bounds);
    SLErr(SLAPI* GetArtType)(SLArtHandle art, int32_t* type); /* SL_ART_* into *type */
    /* The attributes selected by `mask` (SL_ATTR_*) into *attributes. */
    SLErr(SLAPI* GetArtUserAttr)(SLArtHandle art, int32_t mask, int32_t* attributes);
    /* Set the attributes selected by `mask` to those in `attributes`. */
    SLErr(SLAPI* SetArtUserAttr)(SLArtHandle art, int32_t mask, int32_t attributes);
    /* Parent group (null at the top level), first child, next sibling above: into *result. */
    SLErr(SLAPI* GetArtParent)(SLArtHandle art, SLArtHandle* result);
    SLErr(SLAPI* GetArtFirstChild)(SLArtHandle art, SLArtHandle* result);
    SLErr(SLAPI* GetArtSibling)(SLArtHandle art, SLArtHandle* result);
} SLArtSuiteV9;

#define SL_USER_SUITE "AI User Suite"
#define SL_USER_SUITE_VERSION 5
typedef struct SLUserSuiteV5 {
    /* Length-prefixed decimal text of `value` with `decimals` places (0..10) into `text`, which
     * holds at least 256 bytes. */
    SLErr(SLAPI* RealToString)(SLReal value, int32_t decimals, unsigned char* text);
    /* Value of the length-prefixed decimal `text` into *value; SL_ERR_BAD_PARAMETER when the
     * text is not a number (leading and trailing blanks allowed). */
    SLErr(SLAPI* StringToReal)(const unsigned char* text, SLReal* value);
} SLUserSuiteV5;

typedef struct SLDocumentSetup {
    SLReal width;  /* page width, points */
    SLReal height; /* page height, points */
    SLBool showPlacedImages;
    int32_t pageTiling;
} SLDocumentSetup;

#define SL_DOCUMENT_SUITE "AI Document Suite"
#define SL_DOCUMENT_SUITE_VERSION 7
typedef struct SLDocumentSuiteV7 {
    SLErr(SLAPI* GetDocumentSetup)(SLDocumentSetup* setup); /* the document's set-up */
    SLErr(SLAPI* SetDocumentSetup)(const SLDocumentSetup* setup);
    SLErr(SLAPI* RedrawDocument)(void); /* ask every front end to repaint; counted */
} SLDocumentSuiteV7;

#define SL_DOCUMENT_VIEW_SUITE "AI Document View Suite"
#define SL_DOCUMENT_VIEW_SUITE_VERSION 7
typedef struct SLDocumentViewSuiteV7 {
    SLErr(SLAPI* CountDocumentViews)(int32_t* count);
    /* View number n (0 = front) into *view; valid while the document is open. */
    SLErr(SLAPI* GetNthDocumentView)(int32_t n, SLDocumentView* view);
    SLErr(SLAPI* GetDocumentViewCenter)(SLDocumentView view, SLRealPoint* center); /* artwork */
    SLErr(SLAPI* SetDocumentViewCenter)(SLDocumentView view, const SLRealPoint* center);
    SLErr(SLAPI* GetDocumentViewZoom)(SLDocumentView view, SLReal* zoom); /* 1.0 = 100% */
    SLErr(SLAPI* SetDocumentViewZoom)(SLDocumentView view, SLReal zoom);  /* must be > 0 */
    /* View pixels (y down, origin top-left of the view) to artwork points (y up). */
    SLErr(SLAPI* ViewPointToArtworkPoint)(SLDocumentView view, const SLPoint* viewPoint,
                                          SLRealPoint* artworkPoint);
    SLErr(SLAPI* ArtworkPointToViewPoint)(SLDocumentView view, const SLRealPoint* artworkPoint,
                                          SLPoint* viewPoint);
} SLDocumentViewSuiteV7;

#define SL_UNDO_SUITE "AI Undo Suite"
#define SL_UNDO_SUITE_VERSION 4
typedef struct SLUndoSuiteV4 {
    /* Revert every change the current filter operation has made so far (art, styles, order). */
    SLErr(SLAPI* UndoChanges)(void);
    /* Menu texts of the current operation's undo step (copied). */
    SLErr(SLAPI* SetUndoText)(const char* undoText, const char* redoText);
} SLUndoSuiteV4;

#define SL_PATH_SUITE "AI Path Suite"
#define SL_PATH_SUITE_VERSION 4
typedef struct SLPathSuiteV4 {
    SLErr(SLAPI* GetPathSegmentCount)(SLArtHandle path, int32_t* count);
    /* Grow (new segments at the path's last anchor, or 0,0) or shrink to `count` (0..32000). */
    SLErr(SLAPI* SetPathSegmentCount)(SLArtHandle path, int32_t count);
    /* Copy `count` segments from index `first` into `segments` (the caller's array). */
    SLErr(SLAPI* GetPathSegments)(SLArtHandle path, int32_t first, int32_t count,
                                  SLPathSegment* segments);
    /* Write `count` segments at index `first`; the path grows when first + count exceeds its
     * count by at most the gap of `first` == count. NaN or infinite values: BAD_PARAMETER. */
    SLErr(SLAPI* SetPathSegments)(SLArtHandle path, int32_t first, int32_t count,
                                  const SLPathSegment* segments);
    SLErr(SLAPI* GetPathClosed)(SLArtHandle path, SLBool* closed);
    SLErr(SLAPI* SetPathClosed)(SLArtHandle path, SLBool closed);
} SLPathSuiteV4;

#define SL_PATH_STYLE_SUITE "AI Path Style Suite"
#define SL_PATH_STYLE_SUITE_VERSION 5
typedef struct SLPathStyleSuiteV5 {
    SLErr(SLAPI* GetPathStyle)(SLArtHandle art, SLPathStyle* style);       /* copy out */
    SLErr(SLAPI* SetPathStyle)(SLArtHandle art, const SLPathStyle* style); /* copy in */
    SLErr(SLAPI* GetCurrentPathStyle)(SLPathStyle* style); /* the document's paint style */
    SLErr(SLAPI* SetCurrentPathStyle)(const SLPathStyle* style);
} SLPathStyleSuiteV5;

#define SL_RANDOM_SUITE "AI Random Suite"
#define SL_RANDOM_SUITE_VERSION 3
typedef struct SLRandomSuiteV3 {
    SLReal(SLAPI* FloatRnd)(void); /* result: the next number in [0, 1) of the host's source */
    /* Reseed the host's source. For hosts and tests: filters never call it. */
    SLErr(SLAPI* SetSeed)(uint32_t seed);
} SLRandomSuiteV3;

#define SL_TAG_SUITE "AI Tag Suite"
#define SL_TAG_SUITE_VERSION 2
typedef struct SLTagSuiteV2 {
    /* Attach the text `value` (copied) under `name` to the art. */
    SLErr(SLAPI* SetTag)(SLArtHandle art, const char* name, const char* value);
    /* Copy the tag into `value` (at most size bytes, zero-terminated); NOT_FOUND without one. */
    SLErr(SLAPI* GetTag)(SLArtHandle art, const char* name, char* value, int32_t size);
} SLTagSuiteV2;

#define SL_TRANSFORM_ART_SUITE "AI Transform Art Suite"
#define SL_TRANSFORM_ART_SUITE_VERSION 1
#define SL_TRANSFORM_OBJECTS 1 /* move the geometry (the only flag the host acts on) */
typedef struct SLTransformArtSuiteV1 {
    /* Transform the art's geometry (a group's children too) by `matrix`; stroke widths are
     * multiplied by `lineScale`. A singular matrix or NaN values: BAD_PARAMETER. */
    SLErr(SLAPI* TransformArt)(SLArtHandle art, const SLMatrix* matrix, SLReal lineScale,
                               int32_t flags);
} SLTransformArtSuiteV1;

#define SL_SWATCH_LIST_SUITE "AI Swatch List Suite"
#define SL_SWATCH_LIST_SUITE_VERSION 4
typedef struct SLSwatchListSuiteV4 {
    /* Result: number of swatches of `list` (null = the document's), 0 for a bad list. */
    int32_t(SLAPI* CountSwatches)(SLSwatchList list);
    /* Result: swatch at position `index` (0-based) of `list`, null when there is none. */
    SLSwatchRef(SLAPI* GetNthSwatch)(SLSwatchList list, int32_t index);
    SLErr(SLAPI* GetSwatchColour)(SLSwatchRef swatch, SLColour* colour); /* copy out */
    /* Zero-terminated name into `name` (at most size bytes). */
    SLErr(SLAPI* GetSwatchName)(SLSwatchRef swatch, char* name, int32_t size);
} SLSwatchListSuiteV4;

#define SL_BLEND_STYLE_SUITE "AI Blend Style Suite"
#define SL_BLEND_STYLE_SUITE_VERSION 2
typedef struct SLBlendStyleSuiteV2 {
    SLErr(SLAPI* GetOpacity)(SLArtHandle art, SLReal* opacity);
    SLErr(SLAPI* SetOpacity)(SLArtHandle art, SLReal opacity); /* 0..1, else OUT_OF_RANGE */
} SLBlendStyleSuiteV2;

#define SL_ART_STYLE_SUITE "AI Art Style Suite"
#define SL_ART_STYLE_SUITE_VERSION 3
typedef struct SLArtStyleSuiteV3 {
    /* Non-zero in *hasStyle when the art carries an appearance beyond its path style. */
    SLErr(SLAPI* HasArtStyle)(SLArtHandle art, SLBool* hasStyle);
} SLArtStyleSuiteV3;

#define SL_SYMBOL_SUITE "AI Symbol Suite"
#define SL_SYMBOL_SUITE_VERSION 1
typedef struct SLSymbolSuiteV1 {
    SLErr(SLAPI* CountSymbols)(int32_t* count); /* symbols defined in the document */
} SLSymbolSuiteV1;

#define SL_ENVELOPE_SUITE "AI Envelope Suite"
#define SL_ENVELOPE_SUITE_VERSION 1
typedef struct SLEnvelopeSuiteV1 {
    SLErr(SLAPI* IsEnvelope)(SLArtHandle art, SLBool* isEnvelope);
} SLEnvelopeSuiteV1;

#define SL_SHAPE_CONSTRUCTION_SUITE "AI Shape Construction Suite"
#define SL_SHAPE_CONSTRUCTION_SUITE_VERSION 4
typedef struct SLShapeConstructionSuiteV4 {
    /* Closed rectangle centred on (cx, cy), on top of the current layer, with the current
     * paint style, into *art. Four corner segments starting at the top left. */
    SLErr(SLAPI* NewCenteredRect)(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                  SLBool reversed, SLArtHandle* art);
    /* Closed oval of four cubic Beziers, first anchor straight above the centre. */
    SLErr(SLAPI* NewCenteredOval)(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                  SLBool reversed, SLArtHandle* art);
    /* Regular polygon, first vertex straight above the centre; sides < 3: OUT_OF_RANGE and
     * *art = null, nothing created. */
    SLErr(SLAPI* NewRegularPolygon)(int32_t sides, SLReal cx, SLReal cy, SLReal radius,
                                    SLBool reversed, SLArtHandle* art);
    /* Star of `points` points alternating radius1 (first vertex, straight above the centre)
     * and radius2; points < 3: OUT_OF_RANGE and *art = null. */
    SLErr(SLAPI* NewStar)(int32_t points, SLReal cx, SLReal cy, SLReal radius1, SLReal radius2,
                          SLBool reversed, SLArtHandle* art);
} SLShapeConstructionSuiteV4;

#define SL_LAYER_SUITE "AI Layer Suite"
#define SL_LAYER_SUITE_VERSION 9
typedef struct SLLayerSuiteV9 {
    SLErr(SLAPI* CountLayers)(int32_t* count);
    /* Non-zero in *editable when the current layer is visible and unlocked. */
    SLErr(SLAPI* IsCurrentLayerEditable)(SLBool* editable);
} SLLayerSuiteV9;

typedef struct SLMatchingArtSpec {
    int32_t type;          /* SL_ART_* (SL_ART_ANY matches every type) */
    int32_t whichAttr;     /* attribute mask to test (SL_ATTR_*) */
    int32_t attr;          /* required value of those attributes */
} SLMatchingArtSpec;

#define SL_MATCHING_ART_SUITE "AI Matching Art Suite"
#define SL_MATCHING_ART_SUITE_VERSION 4
typedef struct SLMatchingArtSuiteV4 {
    /* Art matching any of the `count` specs, in paint order bottom to top (inside groups too),
     * each once. *matches := a new memory handle whose block is an array of *numMatches
     * SLArtHandle (null with 0 matches); the caller disposes it (AI MdMemory Suite). */
    SLErr(SLAPI* GetMatchingArt)(const SLMatchingArtSpec* specs, int32_t count,
                                 SLMemHandle* matches, int32_t* numMatches);
} SLMatchingArtSuiteV4;

/* Menu auto-update actions and conditions. */
#define SL_MENU_AUTO_ENABLE 1
#define SL_MENU_IF_LAYER_EDITABLE 1
#define SL_MENU_IF_SELECTION 2

#define SL_MENU_SUITE "AI Menu Suite"
#define SL_MENU_SUITE_VERSION 7
typedef struct SLMenuSuiteV7 {
    /* Let the host enable the item by itself: `action` when the art conditions hold (four art
     * type masks, 0 = no condition) and the `ifTrue` conditions hold and no `ifFalse` one. */
    SLErr(SLAPI* UpdateMenuItemAutomatically)(SLMenuItemHandle item, int32_t action,
                                              int32_t ifMenuInArtwork, int32_t ifNotInArtwork,
                                              int32_t ifSelected, int32_t ifNotSelected,
                                              int32_t ifTrue, int32_t ifFalse);
    /* Zero-terminated menu text into `text` (at most size bytes). */
    SLErr(SLAPI* GetMenuItemText)(SLMenuItemHandle item, char* text, int32_t size);
} SLMenuSuiteV7;

/* Menu placement of a new filter: both strings length-prefixed, owned by the caller, copied. */
typedef struct SLFilterMenuData {
    const unsigned char* category; /* submenu of the filter menu, e.g. "Nimbo <Create>" */
    const unsigned char* title;    /* menu text, e.g. "Stormlace..." */
} SLFilterMenuData;

#define SL_FILTER_SUITE "AI Filter Suite"
#define SL_FILTER_SUITE_VERSION 2
typedef struct SLFilterSuiteV2 {
    /* Register a filter of `plugin` named `name` (copied) in the menu into *filter. A plug-in
     * may not register the same name twice (BAD_PARAMETER). */
    SLErr(SLAPI* AddFilter)(SLPluginRef plugin, const char* name, const SLFilterMenuData* menu,
                            int32_t options, SLFilterHandle* filter);
    SLErr(SLAPI* GetFilterMenuItem)(SLFilterHandle filter, SLMenuItemHandle* item);
    /* The filter's stored parameter handle (null before the first Get Parameters). */
    SLErr(SLAPI* GetFilterParameters)(SLFilterHandle filter, SLMemHandle* parameters);
    SLErr(SLAPI* SetFilterParameters)(SLFilterHandle filter, SLMemHandle parameters);
} SLFilterSuiteV2;

#endif
