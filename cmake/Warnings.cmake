# Warning flags for every target of the project; errors when STORMLACE_WERROR is on (CI).
function(stormlace_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${STORMLACE_WERROR}>:/WX>)
  else()
    # GCC 12 for i686, and for x86-64 at -O3 (the Release build), warns of memcpy overlaps
    # (GCC bug 105651) and null dereferences inside libstdc++'s own string and vector code,
    # which no caller can cause.
    set(gcc12 "$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>")
    # The same under ThreadSanitizer, whose instrumentation changes what GCC 12 inlines.
    set(library_false_alarms "$<OR:$<BOOL:${MINGW}>,$<AND:${gcc12},$<CONFIG:Release>>,$<AND:${gcc12},$<BOOL:${STORMLACE_SANITIZE_THREAD}>>>")
    # Clang's -Wdouble-promotion (the WebAssembly build's compiler), unlike GCC's, also flags a
    # float written into a double variable on purpose ("const double x = p.h;"), the host's
    # way of computing in double: the GCC builds hold the code to the rule.
    set(double_promotion $<$<NOT:$<BOOL:${EMSCRIPTEN}>>:-Wdouble-promotion>)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> -Wcast-align -Wnull-dereference
      ${double_promotion} -Wformat=2
      $<${library_false_alarms}:-Wno-restrict -Wno-null-dereference>
      $<$<BOOL:${STORMLACE_WERROR}>:-Werror>)
  endif()
endfunction()
