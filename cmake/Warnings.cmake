# Warning flags for every target of the project; errors when STORMLACE_WERROR is on (CI).
function(stormlace_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${STORMLACE_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> -Wcast-align -Wnull-dereference
      -Wdouble-promotion -Wformat=2
      $<$<BOOL:${STORMLACE_WERROR}>:-Werror>)
  endif()
endfunction()
