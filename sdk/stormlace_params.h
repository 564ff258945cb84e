/* The Stormlace filter's parameter record: 57 little-endian 32-bit words, 228 bytes, kept by
 * the host in the filter's parameter handle between runs and stored in files by the tools.
 *
 * STORMLACE_PARAM_FIELDS is the one list of the record's fields. It declares FilterParams
 * below; the plug-in expands it for its record access and item table (plugin/record/), the
 * host for its fields by name (host/core/param_fields.cpp). A field is named, typed and tied to
 * its dialog item here and nowhere else. Defaults, ranges and popup entries are not in the
 * list: they belong to the plug-in's dialog, and the host learns them from the live dialog. */
#ifndef STORMLACE_SDK_STORMLACE_PARAMS_H
#define STORMLACE_SDK_STORMLACE_PARAMS_H

#include "sl_types.h"

typedef int32_t SLFlag; /* 0 = off, any other value = on */

/* The kind of a field's word, as the list names it (FLAG, REAL, INT); SL_PARAM_<kind> is its
 * value, SL_PARAM_TYPE_<kind> the C type the field is declared with. */
typedef enum SLParamKind { SL_PARAM_FLAG, SL_PARAM_REAL, SL_PARAM_INT } SLParamKind;
#define SL_PARAM_TYPE_FLAG SLFlag
#define SL_PARAM_TYPE_REAL SLReal
#define SL_PARAM_TYPE_INT int32_t

/* The item of a field that no item of the parameter dialog shows: the dialog keeps it itself
 * (dialogPage, the dialog's place), the filter does (finalRun, previewArtPresent) or nothing
 * does (reserved32). */
#define SL_PARAM_NO_ITEM (-1)

/* X(name, kind, item) for every field, in record order (field i at byte offset 4 * i).
 * item: the number of the parameter dialog's item that shows and edits the field.
 * Words with a note: reserved32 is read and written by nothing; finalRun is 1 during the Go
 * run and 0 during previews; previewArtPresent is 1 while the last preview's art is in the
 * document; dialogBoundsValid = 1 reopens the dialog at the four dialogBounds words. */
#define STORMLACE_PARAM_FIELDS(X)                                                             \
    X(randomShapeAngle, FLAG, 65)                /*   0 */                                    \
    X(linkStroke, FLAG, 63)                      /*   4 */                                    \
    X(linkShapeSize, FLAG, 64)                   /*   8 */                                    \
    X(linkWidth, FLAG, 62)                       /*  12 */                                    \
    X(linesFillVisible, FLAG, 67)                /*  16 */                                    \
    X(startAtRandom, FLAG, 66)                   /*  20 */                                    \
    X(linkStep, FLAG, 61)                        /*  24 */                                    \
    X(randomOpacity, FLAG, 69)                   /*  28 */                                    \
    X(reserved32, INT, SL_PARAM_NO_ITEM)         /*  32 */                                    \
    X(randomLineAngle, FLAG, 60)                 /*  36 */                                    \
    X(deleteContinuousLine, FLAG, 68)            /*  40 */                                    \
    X(preview, FLAG, 3)                          /*  44 */                                    \
    X(viewZoom, REAL, 4)                         /*  48: percent */                           \
    X(strokeMin, REAL, 23)                       /*  52 */                                    \
    X(strokeMax, REAL, 24)                       /*  56 */                                    \
    X(widthMin, REAL, 7)                         /*  60 */                                    \
    X(widthMax, REAL, 8)                         /*  64 */                                    \
    X(stepX, REAL, 9)                            /*  68 */                                    \
    X(stepY, REAL, 10)                           /*  72 */                                    \
    X(distanceFactorX, REAL, 11)                 /*  76: percent */                           \
    X(distanceFactorY, REAL, 12)                 /*  80: percent */                           \
    X(lineAngle, REAL, 6)                        /*  84: degrees */                           \
    X(rotateCenterX, REAL, 30)                   /*  88 */                                    \
    X(rotateCenterY, REAL, 31)                   /*  92 */                                    \
    X(shapeJitterX, REAL, 25)                    /*  96 */                                    \
    X(shapeJitterY, REAL, 26)                    /* 100 */                                    \
    X(shapeScale, REAL, 29)                      /* 104: percent */                           \
    X(shapeAngle, REAL, 28)                      /* 108: degrees */                           \
    X(shapeSizeMin, REAL, 17)                    /* 112 */                                    \
    X(shapeSizeMax, REAL, 18)                    /* 116 */                                    \
    X(curvatureX, REAL, 13)                      /* 120 */                                    \
    X(curvatureY, REAL, 14)                      /* 124 */                                    \
    X(radiusFactor, REAL, 27)                    /* 128: percent */                           \
    X(layoutMode, INT, 42)                       /* 132: 0..20 */                             \
    X(shapeKind, INT, 44)                        /* 136: 0..27 */                             \
    X(lineColorMode, INT, 41)                    /* 140: 0..15 */                             \
    X(lineSwatchIndex, INT, 15)                  /* 144 */                                    \
    X(lineColorSpan, INT, 16)                    /* 148 */                                    \
    X(lineSets, INT, 5)                          /* 152 */                                    \
    X(dialogPage, INT, SL_PARAM_NO_ITEM)         /* 156: 1..4 */                              \
    X(stepMode, INT, 46)                         /* 160: 0..22 */                             \
    X(presetIndex, INT, 83)                      /* 164: 0..16 */                             \
    X(rotateMode, INT, 43)                       /* 168: 0..3 */                              \
    X(patternMode, INT, 47)                      /* 172: 0..5 */                              \
    X(shapeStrokeColorMode, INT, 40)             /* 176: 0..15 */                             \
    X(shapeStrokeSwatchIndex, INT, 19)           /* 180 */                                    \
    X(shapeStrokeColorSpan, INT, 20)             /* 184 */                                    \
    X(shapeFillColorMode, INT, 45)               /* 188: 0..15 */                             \
    X(shapeFillSwatchIndex, INT, 21)             /* 192 */                                    \
    X(shapeFillColorSpan, INT, 22)               /* 196 */                                    \
    X(finalRun, FLAG, SL_PARAM_NO_ITEM)          /* 200 */                                    \
    X(previewArtPresent, FLAG, SL_PARAM_NO_ITEM) /* 204 */                                    \
    X(dialogBoundsLeft, INT, SL_PARAM_NO_ITEM)   /* 208 */                                    \
    X(dialogBoundsTop, INT, SL_PARAM_NO_ITEM)    /* 212 */                                    \
    X(dialogBoundsRight, INT, SL_PARAM_NO_ITEM)  /* 216 */                                    \
    X(dialogBoundsBottom, INT, SL_PARAM_NO_ITEM) /* 220 */                                    \
    X(dialogBoundsValid, FLAG, SL_PARAM_NO_ITEM) /* 224 */

#define SL_PARAM_DECLARE_FIELD(name, kind, item) SL_PARAM_TYPE_##kind name;
typedef struct FilterParams {
    STORMLACE_PARAM_FIELDS(SL_PARAM_DECLARE_FIELD)
} FilterParams;
#undef SL_PARAM_DECLARE_FIELD

/* SL_PARAM_ITEM_<name>: the dialog item of a field, for code that needs one item by name
 * (SL_PARAM_NO_ITEM for the fields without one). */
#define SL_PARAM_DECLARE_ITEM(name, kind, item) SL_PARAM_ITEM_##name = (item),
enum SLParamItem { STORMLACE_PARAM_FIELDS(SL_PARAM_DECLARE_ITEM) };
#undef SL_PARAM_DECLARE_ITEM

#define FILTER_PARAMS_SIZE 228

#ifdef __cplusplus
static_assert(sizeof(FilterParams) == FILTER_PARAMS_SIZE, "FilterParams is 228 bytes");
#else
_Static_assert(sizeof(FilterParams) == FILTER_PARAMS_SIZE, "FilterParams is 228 bytes");
#endif

#endif
