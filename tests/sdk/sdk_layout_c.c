/* Compiled as C: the host interface must be usable from C, and C must see the same record
 * layouts as C++ (the C++ side compares them in sdk_layout_test.cpp). */
#include <stddef.h>

#include "sl_sdk.h"
#include "stormlace_params.h"

#include "sdk_layout.h"

_Static_assert(sizeof(SLPathSegment) == 7 * 4, "a path segment is seven words");
_Static_assert(SL_FOURCC('S', 'T', 'O', 'P') == 0x53544F50, "first character is the top byte");

SdkLayout sdkLayoutSeenByC(void) {
    SdkLayout layout;
    SDK_LAYOUT_MEASURE(layout);
    return layout;
}
