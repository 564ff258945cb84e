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
    size_t color;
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

#ifdef __cplusplus
}
#endif

#endif
