// The tests of what a WebAssembly program under node cannot do skip in that build, each
// saying why (scripts/test-web.sh lists them); everywhere else the macro does nothing.
#pragma once

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define STORMLACE_SKIP_IN_WEBASSEMBLY(reason) GTEST_SKIP() << "WebAssembly build: " << reason
#else
#define STORMLACE_SKIP_IN_WEBASSEMBLY(reason) static_cast<void>(0)
#endif
