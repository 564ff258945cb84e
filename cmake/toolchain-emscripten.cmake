# Builds for WebAssembly with Debian's emscripten: the plug-in as a side module the host loads
# with dlopen, the host library, the tool and the tests as main modules run by node
# (./scripts/test-web.sh), and the page's host (host/web, ./scripts/build-web.sh).
# cmake/EmscriptenBuild.cmake, included by the top folder, holds what must be set after the
# platform file (which this one includes) has run.

# Every program runs under node with the flags Debian's node and emscripten need: set before
# the platform file, which otherwise names bare node.
get_filename_component(STORMLACE_NODE_RUN ${CMAKE_CURRENT_LIST_DIR}/../scripts/node-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${STORMLACE_NODE_RUN})

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# C++ exceptions are caught (the host's JSON and option parsers throw); emscripten's default
# build would abort at the first throw.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
