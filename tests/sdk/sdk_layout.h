/* Sizes and offsets of the host interface's records, as one language's compiler sees them. */
#ifndef STORMLACE_TESTS_SDK_LAYOUT_H
#define STORMLACE_TESTS_SDK_LAYOUT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SdkLayout {
    size_t pathSegment;
    size_t colour;
    size_t pathStyle;
    size_t strokeWidthOffset;
    size_t matrix;
    size_t messageData;
    size_t filterParametersOffset;
    size_t filterParams;
    size_t dialogBoundsValidOffset;
    size_t basicSuite;
    size_t artSuite;
    size_t itemSuite;
    int32_t stopCode;
} SdkLayout;

SdkLayout sdkLayoutSeenByC(void);

/* Measures the records with the compiler of the file that expands it: expanded once in a C
 * file and once in a C++ file, so each language's own layout is compared. Needs sl_sdk.h,
 * stormlace_params.h and <stddef.h>. */
#define SDK_LAYOUT_MEASURE(layout)                                                    \
    do {                                                                              \
        (layout).pathSegment = sizeof(SLPathSegment);                                 \
        (layout).colour = sizeof(SLColour);                                             \
        (layout).pathStyle = sizeof(SLPathStyle);                                     \
        (layout).strokeWidthOffset =                                                  \
            offsetof(SLPathStyle, stroke) + offsetof(SLStrokeStyle, width);           \
        (layout).matrix = sizeof(SLMatrix);                                           \
        (layout).messageData = sizeof(SLMessageData);                                 \
        (layout).filterParametersOffset = offsetof(SLFilterMessage, parameters);      \
        (layout).filterParams = sizeof(FilterParams);                                 \
        (layout).dialogBoundsValidOffset = offsetof(FilterParams, dialogBoundsValid); \
        (layout).basicSuite = sizeof(SLBasicSuite);                                   \
        (layout).artSuite = sizeof(SLArtSuiteV9);                                     \
        (layout).itemSuite = sizeof(SLADMItemSuiteV4);                                \
        (layout).stopCode = SL_ERR_CANCELLED;                                         \
    } while (0)

#ifdef __cplusplus
}
#endif

#endif
