# ASan + UBSan for the whole build when STORMLACE_SANITIZE is on. The plug-in module is a
# shared object loaded into sanitized executables, so it is instrumented the same way.
if(STORMLACE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
