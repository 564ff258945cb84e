# Cross-compiles for 32-bit Windows with Debian's MinGW-w64 compilers: the plug-in DLL, and the
# host library, the tool and the tests that drive it under Wine (./scripts/test-wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The POSIX-threads variant: the win32-threads one has no std::mutex or std::thread.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

# The compiler's default for i686 is x87 arithmetic, which keeps intermediate results in 80
# bits: single-precision products are then not rounded to 32 bits before they are compared or
# cut to whole numbers, and the plug-in answers differently from every other build of it. SSE2
# rounds each operation as x86-64 does.
set(STORMLACE_WIN32_FLOAT_FLAGS "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "${STORMLACE_WIN32_FLOAT_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${STORMLACE_WIN32_FLOAT_FLAGS}")

# Every executable and module carries its C and C++ runtime (and the threads library), so
# each one runs on its own: the plug-in is one file the host loads, and a test needs no
# MinGW DLLs beside it.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()
# A DLL exports what its code marks for export and nothing else: without
# --exclude-all-symbols the MinGW linker exports every symbol of a DLL that marks none (a
# test module without its entry would export all its code).
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,--exclude-all-symbols")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--exclude-all-symbols")

# Libraries, headers and packages come from the MinGW tree only, never from the Linux system;
# programs (windres, pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/i686-w64-mingw32/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# ctest runs the Windows programs under Wine, each call bounded in time.
# Wine shows this machine's root folder as drive Z:. The absolute paths the build writes into
# programs (the plug-in a test loads, the tool a test runs, test data) carry that drive, so they
# name the same files whatever the program's current drive is.
set(STORMLACE_NATIVE_PATH_PREFIX "Z:")
get_filename_component(STORMLACE_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${STORMLACE_WINE_RUN})
