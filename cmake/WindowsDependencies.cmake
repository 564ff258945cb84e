# The libraries of the host, its tool and its tests for the Windows build, where the Linux
# packages cannot be linked:
#  - nlohmann-json and CLI11 are header-only: their Debian headers are used through a folder
#    that holds only them, so no other Linux header can be found beside them.
#  - GoogleTest is built from Debian's source package (googletest, /usr/src/googletest).
#  - zlib is MinGW's static library (libz-mingw-w64-dev), so no zlib1.dll is needed at run time.
# cairo has no MinGW build here: the Windows build writes no PNG or PDF (STORMLACE_WITH_CAIRO).
include_guard(GLOBAL)

include(HeaderOnlyLibraries)

set(ZLIB_USE_STATIC_LIBS ON)

if(STORMLACE_BUILD_TESTS)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)  # GoogleTest's own Win32 locking
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources missing (package googletest)")
  endif()
  # Defines GTest::gtest, GTest::gtest_main and GTest::gmock, as find_package(GTest) does.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
