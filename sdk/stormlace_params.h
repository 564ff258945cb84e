/* The Stormlace filter's parameter record: 57 little-endian 32-bit words, 228 bytes, kept by
 * the host in the filter's parameter handle between runs and stored in files by the tools.
 * Field names are the record's own; defaults and ranges live with the plug-in's dialog. */
#ifndef STORMLACE_SDK_STORMLACE_PARAMS_H
#define STORMLACE_SDK_STORMLACE_PARAMS_H

#include "sl_types.h"

typedef int32_t SLFlag; /* 0 = off, any other value = on */

typedef struct FilterParams {
    SLFlag randomShapeAngle;     /*   0 */
    SLFlag linkStroke;           /*   4 */
    SLFlag linkShapeSize;        /*   8 */
    SLFlag linkWidth;            /*  12 */
    SLFlag linesFillVisible;     /*  16 */
    SLFlag startAtRandom;        /*  20 */
    SLFlag linkStep;             /*  24 */
    SLFlag randomOpacity;        /*  28 */
    int32_t reserved32;          /*  32: nothing reads or writes it */
    SLFlag randomLineAngle;      /*  36 */
    SLFlag deleteContinuousLine; /*  40 */
    SLFlag preview;              /*  44 */
    SLReal viewZoom;             /*  48: percent */
    SLReal strokeMin;            /*  52 */
    SLReal strokeMax;            /*  56 */
    SLReal widthMin;             /*  60 */
    SLReal widthMax;             /*  64 */
    SLReal stepX;                /*  68 */
    SLReal stepY;                /*  72 */
    SLReal distanceFactorX;      /*  76: percent */
    SLReal distanceFactorY;      /*  80: percent */
    SLReal lineAngle;            /*  84: degrees */
    SLReal rotateCenterX;        /*  88 */
    SLReal rotateCenterY;        /*  92 */
    SLReal shapeJitterX;         /*  96 */
    SLReal shapeJitterY;         /* 100 */
    SLReal shapeScale;           /* 104: percent */
    SLReal shapeAngle;           /* 108: degrees */
    SLReal shapeSizeMin;         /* 112 */
    SLReal shapeSizeMax;         /* 116 */
    SLReal curvatureX;           /* 120 */
    SLReal curvatureY;           /* 124 */
    SLReal radiusFactor;         /* 128: percent */
    int32_t layoutMode;          /* 132: 0..20 */
    int32_t shapeKind;           /* 136: 0..27 */
    int32_t lineColorMode;       /* 140: 0..15 */
    int32_t lineSwatchIndex;     /* 144 */
    int32_t lineColorSpan;       /* 148 */
    int32_t lineSets;            /* 152 */
    int32_t dialogPage;          /* 156: 1..4 */
    int32_t stepMode;            /* 160: 0..22 */
    int32_t presetIndex;         /* 164: 0..16 */
    int32_t rotateMode;          /* 168: 0..3 */
    int32_t patternMode;         /* 172: 0..5 */
    int32_t shapeStrokeColorMode;   /* 176: 0..15 */
    int32_t shapeStrokeSwatchIndex; /* 180 */
    int32_t shapeStrokeColorSpan;   /* 184 */
    int32_t shapeFillColorMode;     /* 188: 0..15 */
    int32_t shapeFillSwatchIndex;   /* 192 */
    int32_t shapeFillColorSpan;     /* 196 */
    SLFlag finalRun;             /* 200: 1 during the Go run, 0 during previews */
    SLFlag previewArtPresent;    /* 204: 1 while the last preview's art is in the document */
    int32_t dialogBoundsLeft;    /* 208 */
    int32_t dialogBoundsTop;     /* 212 */
    int32_t dialogBoundsRight;   /* 216 */
    int32_t dialogBoundsBottom;  /* 220 */
    SLFlag dialogBoundsValid;    /* 224: 1 = reopen the dialog at dialogBounds */
} FilterParams;

#define FILTER_PARAMS_SIZE 228

#ifdef __cplusplus
static_assert(sizeof(FilterParams) == FILTER_PARAMS_SIZE, "FilterParams is 228 bytes");
#else
_Static_assert(sizeof(FilterParams) == FILTER_PARAMS_SIZE, "FilterParams is 228 bytes");
#endif

#endif
