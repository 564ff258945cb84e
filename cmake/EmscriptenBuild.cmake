# The WebAssembly build's settings that must follow emscripten's platform file
# (cmake/toolchain-emscripten.cmake):
#  - shared libraries on again: the platform file turns every MODULE library into a static one,
#    and the plug-in must stay a module the host loads;
#  - the plug-in and the test modules are side modules; every program is a main module that
#    exports, of the C and C++ runtime, exactly what the side modules import
#    (stormlace_wasm_main_modules below writes the list from the built modules and checks it);
#  - the programs ctest and the scripts run use node's file system as their own, and grow their
#    memory as they need.
include_guard(GLOBAL)

set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
set(CMAKE_SHARED_MODULE_SUFFIX ".wasm")
set(CMAKE_SHARED_MODULE_PREFIX "")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " -sSIDE_MODULE=1 -fwasm-exceptions")

# No cairo, PoDoFo, libxml2 or Clipper build for WebAssembly, nor zlib (emscripten's ports
# are downloads): the tool refuses PNG, PDF and SVG input there as on Windows, and the page
# draws PNG with the browser.
set(STORMLACE_WITH_CAIRO OFF)
set(STORMLACE_WITH_PODOFO OFF)
set(STORMLACE_WITH_LIBXML2 OFF)
set(STORMLACE_WITH_ZLIB OFF)
set(STORMLACE_WITH_CLIPPER OFF)

# nlohmann-json and CLI11 are header-only: their Debian headers through a folder of their own,
# as for Windows; GoogleTest from Debian's sources, without threads.
include(HeaderOnlyLibraries)
if(STORMLACE_BUILD_TESTS)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

set(STORMLACE_WASM_EXPORTS ${CMAKE_BINARY_DIR}/wasm-main-exports.txt)

# Link options of a main module; `environment` is node (the tests and the tool, on node's
# file system) or worker (the page's host, on a file system in memory).
function(stormlace_wasm_main_module target environment)
  set(options -sMAIN_MODULE=2 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4MB -fwasm-exceptions
      "-sEXPORTED_FUNCTIONS=@${STORMLACE_WASM_EXPORTS}"
      "--post-js=${CMAKE_SOURCE_DIR}/cmake/wasm/main-module.js")
  if(environment STREQUAL "node")
    list(APPEND options -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
         "--pre-js=${CMAKE_SOURCE_DIR}/cmake/wasm/node-environment.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 ${CMAKE_SOURCE_DIR}/cmake/wasm/node-environment.js)
  endif()
  target_link_options(${target} PRIVATE ${options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${STORMLACE_WASM_EXPORTS}
               ${CMAKE_SOURCE_DIR}/cmake/wasm/main-module.js)
  add_dependencies(${target} stormlace_wasm_exports)
endfunction()

# Every target's files are compiled together, eight to a unit: most of each file's time was
# spent parsing the same headers again (the standard library's, GoogleTest's, nlohmann-json's,
# CLI11's). A file that defines a name another file of its target also defines is kept apart
# (SKIP_UNITY_BUILD_INCLUSION beside its target).
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# A test program is compiled and linked at -O1: the host's libraries it tests keep the build's
# own level, and the test code's -O3 (and the optimiser's pass over each whole program at link)
# took most of the WebAssembly build's time while running the tests no faster.
function(stormlace_wasm_test_program target)
  target_compile_options(${target} PRIVATE -O1)
  target_link_options(${target} PRIVATE -O1)
endfunction()

# ctest runs a test program of the WebAssembly build once per GoogleTest suite, not once per
# test (cmake/wasm/test_suites.cmake): each run starts node and compiles the program's
# WebAssembly afresh, which cost more than most tests themselves. Every test runs in the
# checking host, as in the other builds. A program whose tests need a process each sets
# STORMLACE_WASM_ONE_TEST_A_RUN.
function(stormlace_wasm_test_suites target)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(program [=[$<TARGET_FILE:${target}>]=])
set(runner [=[${CMAKE_CROSSCOMPILING_EMULATOR}]=])
set(target [=[${target}]=])
set(working_dir [=[${CMAKE_CURRENT_BINARY_DIR}]=])
set(list_file [=[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_list.cmake]=])
set(one_test_a_run [=[$<BOOL:$<TARGET_PROPERTY:${target},STORMLACE_WASM_ONE_TEST_A_RUN>>]=])
include([=[${CMAKE_SOURCE_DIR}/cmake/wasm/test_suites.cmake]=])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# After every folder is added: the export list from every side module's imports, and every
# program not yet made a main module becomes a node one.
function(stormlace_wasm_main_modules)
  set(modules)
  set(programs)
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "MODULE_LIBRARY")
        list(APPEND modules ${target})
      elseif(type STREQUAL "EXECUTABLE")
        list(APPEND programs ${target})
      endif()
    endforeach()
  endwhile()
  set(files)
  foreach(module ${modules})
    list(APPEND files $<TARGET_FILE:${module}>)
  endforeach()
  add_custom_command(OUTPUT ${STORMLACE_WASM_EXPORTS}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/wasm-imports.py ${STORMLACE_WASM_EXPORTS} ${files}
    DEPENDS ${modules} ${CMAKE_SOURCE_DIR}/scripts/wasm-imports.py
    COMMENT "Listing what the side modules import from the main modules"
    VERBATIM)
  add_custom_target(stormlace_wasm_exports DEPENDS ${STORMLACE_WASM_EXPORTS})
  foreach(program ${programs})
    get_target_property(main ${program} STORMLACE_WASM_MAIN)
    if(NOT main)
      stormlace_wasm_main_module(${program} node)
    endif()
  endforeach()
endfunction()
