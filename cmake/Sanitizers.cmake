# ASan + UBSan for the whole build when STORMLACE_SANITIZE is on. The plug-in module is a
# shared object loaded into sanitized executables, so it is instrumented the same way.
if(STORMLACE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer for the painting and the studio's canvas (scripts/test-tsan.sh): their work
# runs on the thread pool. The outside libraries (cairo, pixman, fontconfig, Qt) are not
# instrumented; tests/tsan-suppressions.txt says what is left out of the reports and why.
option(STORMLACE_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(STORMLACE_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
