/* Basic types shared by the host and every plug-in.
 *
 * Conventions of the whole interface:
 *  - Artwork coordinates are points with y growing upwards; view coordinates are pixels with y
 *    growing downwards from the view's top-left corner.
 *  - Every operation returns an SLErr (0 = success) unless its comment names another result.
 *  - No operation throws; a host entry given a null, disposed or foreign handle answers
 *    SL_ERR_BAD_HANDLE (or the documented neutral value for operations with a named result).
 *  - The headers compile as C (C99) and as C++.
 */
#ifndef STORMLACE_SDK_SL_TYPES_H
#define STORMLACE_SDK_SL_TYPES_H

#include <stddef.h>
#include <stdint.h>

/* Calling convention of every function pointer that crosses the boundary. */
#if defined(_WIN32) && !defined(_WIN64)
#define SLAPI __cdecl
#else
#define SLAPI
#endif

#ifdef __cplusplus
#define SL_EXTERN_C extern "C"
#else
#define SL_EXTERN_C
#endif

typedef int32_t SLErr;   /* 0 = success; host codes or four-character codes */
typedef int32_t SLBool;  /* 0 = false, any other value = true */
typedef float SLReal;    /* all geometry is single precision */

/* Packs a four-character code with the first character in the most significant byte. */
#define SL_FOURCC(a, b, c, d)                                                               \
    ((int32_t)(((uint32_t)(unsigned char)(a) << 24) | ((uint32_t)(unsigned char)(b) << 16) | \
               ((uint32_t)(unsigned char)(c) << 8) | (uint32_t)(unsigned char)(d)))

/* Error codes. */
#define SL_ERR_NONE 0
#define SL_ERR_MEMORY_FULL (-108)                          /* the host could not allocate */
#define SL_ERR_SUITE_NOT_FOUND SL_FOURCC('S', '!', 'F', 'd') /* unknown suite name or version */
#define SL_ERR_NO_MEMORY SL_FOURCC('!', 'M', 'E', 'M')     /* allocation failed / empty handle */
#define SL_ERR_CANCELLED SL_FOURCC('S', 'T', 'O', 'P')     /* the user cancelled a dialog */
#define SL_ERR_BAD_SELECTION SL_FOURCC('!', 's', 'e', 'l') /* selection not valid for the filter */
#define SL_ERR_BAD_HANDLE SL_FOURCC('H', 'N', 'D', '!')    /* null, disposed or foreign handle */
#define SL_ERR_BAD_PARAMETER SL_FOURCC('P', 'R', 'M', '!') /* null pointer, NaN, bad enum */
#define SL_ERR_OUT_OF_RANGE SL_FOURCC('R', 'N', 'G', '!')  /* index or count outside its range */
#define SL_ERR_NOT_FOUND SL_FOURCC('N', 'F', 'N', 'D')     /* resource or object not present */
#define SL_ERR_BAD_STATE SL_FOURCC('S', 'T', 'A', '!')     /* call not valid at this time */
#define SL_ERR_LAYER_LOCKED SL_FOURCC('S', 'E', 'G', 'M')  /* layer locked or invisible */
#define SL_ERR_TOO_MANY_POINTS SL_FOURCC('N', 'E', 'S', 'S') /* path has too many anchors */

/* Integer point and rectangle (dialog and view pixels, y down). */
typedef struct SLPoint {
    int32_t h;
    int32_t v;
} SLPoint;

typedef struct SLRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} SLRect;

/* Real point and rectangle (artwork points, y up: top >= bottom). */
typedef struct SLRealPoint {
    SLReal h;
    SLReal v;
} SLRealPoint;

typedef struct SLRealRect {
    SLReal left;
    SLReal top;
    SLReal right;
    SLReal bottom;
} SLRealRect;

/* Affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
 * "Concatenating" an operation applies it after the operations already in the matrix, so
 * set translation(-c), concat rotation, concat translation(c) turns about c.
 * Positive angles turn counter-clockwise in artwork coordinates (y up). */
typedef struct SLMatrix {
    SLReal a;
    SLReal b;
    SLReal c;
    SLReal d;
    SLReal tx;
    SLReal ty;
} SLMatrix;

/* One path segment: seven words. The in-handle controls the curve arriving at the anchor,
 * the out-handle the curve leaving it. A segment whose handles equal its anchor is a corner. */
typedef struct SLPathSegment {
    SLRealPoint p;   /* anchor */
    SLRealPoint in;  /* in-handle */
    SLRealPoint out; /* out-handle */
    SLBool corner;   /* 1 = corner point */
} SLPathSegment;

/* Colour kinds (the colour record's kind tag). */
#define SL_COLOUR_GRAY 0     /* values[0] = ink amount: 0 white, 1 black */
#define SL_COLOUR_PROCESS 1  /* values = cyan, magenta, yellow, black ink amounts */
#define SL_COLOUR_PATTERN 2  /* reference = pattern id; values unused */
#define SL_COLOUR_SPOT 3     /* reference = spot id; values = its process equivalent (c, m, y, k) */
#define SL_COLOUR_GRADIENT 4 /* reference = gradient id; values unused */
#define SL_COLOUR_RGB 5      /* values = red, green, blue light amounts */
#define SL_COLOUR_NONE 6     /* no colour */

/* Colour record. Components are stored exactly as set, also outside 0..1; only conversion to
 * screen or sRGB output clamps. */
typedef struct SLColour {
    int32_t kind;     /* one of SL_COLOUR_* */
    SLReal values[4]; /* components in record order; unused ones are 0 */
    int32_t reference; /* spot, pattern or gradient id; 0 for the other kinds */
} SLColour;

typedef struct SLFillStyle {
    SLColour colour;
    SLBool overprint;
} SLFillStyle;

#define SL_DASH_MAX 6
typedef struct SLDash {
    SLReal offset;
    int32_t count; /* 0 = solid */
    SLReal array[SL_DASH_MAX];
} SLDash;

#define SL_CAP_BUTT 0
#define SL_CAP_ROUND 1
#define SL_CAP_SQUARE 2
#define SL_JOIN_MITER 0
#define SL_JOIN_ROUND 1
#define SL_JOIN_BEVEL 2

typedef struct SLStrokeStyle {
    SLColour colour;
    SLBool overprint;
    SLReal width; /* points */
    SLDash dash;
    int32_t cap;  /* SL_CAP_* */
    int32_t join; /* SL_JOIN_* */
    SLReal miterLimit;
} SLStrokeStyle;

/* Paint style of a path, and the document's current paint style. */
typedef struct SLPathStyle {
    SLBool fillPaint;   /* fill painted */
    SLBool strokePaint; /* stroke painted */
    SLFillStyle fill;
    SLStrokeStyle stroke;
    SLBool clip;    /* path is a clipping path */
    SLBool evenOdd; /* fill rule: 1 even-odd, 0 non-zero winding */
} SLPathStyle;

/* Opaque handles. A handle is valid from the call that returns it until it is disposed; the
 * host owns what it refers to. */
typedef struct SLPluginOpaque* SLPluginRef;        /* one loaded plug-in */
typedef struct SLArtOpaque* SLArtHandle;           /* one art object of the document */
typedef struct SLFilterOpaque* SLFilterHandle;     /* one registered filter */
typedef struct SLMenuItemOpaque* SLMenuItemHandle; /* one menu item */
typedef struct SLViewOpaque* SLDocumentView;       /* one view of the document */
typedef struct SLSwatchOpaque* SLSwatchRef;        /* one swatch of a list */
typedef struct SLSwatchListOpaque* SLSwatchList;   /* a swatch list; null = the document's */

/* A memory handle points at a host-owned master pointer: *h is the block's address for as
 * long as the handle is valid. The plug-in reads and writes the block through *h. */
typedef void** SLMemHandle;

#endif
