# libFuzzer harnesses (fuzz/) when STORMLACE_FUZZ is on, with clang: everything they reach,
# the plug-in module included, is built with the fuzzer's coverage and with ASan and UBSan,
# and any finding of a sanitizer stops the run. Off in every other build.
if(STORMLACE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "STORMLACE_FUZZ needs clang: configure with CC=clang-14 CXX=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
