# Warning flags for every target of the project; errors when STORMLACE_WERROR is on (CI).
function(stormlace_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${STORMLACE_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> -Wcast-align -Wnull-dereference
      -Wdouble-promotion -Wformat=2
      # GCC 12 for i686 warns of memcpy overlaps (GCC bug 105651) and null dereferences
      # inside libstdc++'s own string and vector code, which no caller can cause.
      $<$<BOOL:${MINGW}>:-Wno-restrict -Wno-null-dereference>
      $<$<BOOL:${STORMLACE_WERROR}>:-Werror>)
  endif()
endfunction()
