# Each case writes a tree of plug-in files under the order record, generator, dialog, runs the
# check over it and compares the outcome: passes, or fails with the expected fault line.
cmake_minimum_required(VERSION 3.20)

set(failures 0)

# run_case(<name> EXPECT <pass|fault text> FILES <path> <content> [<path> <content>...])
function(run_case name)
  cmake_parse_arguments(ARG "" "EXPECT" "FILES" ${ARGN})
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  set(files ${ARG_FILES})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE "${root}/${path}" "${content}\n")
  endwhile()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DLAYERS=record,generator,dialog -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(ARG_EXPECT STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${name}: expected to pass, failed with\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${out}" "${ARG_EXPECT}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${name}: expected a failure naming\n  ${ARG_EXPECT}\ngot (${result})\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

run_case(own_and_lower_rooms EXPECT pass FILES
  generator/a.cpp "#include \"generator/a.h\"\n#include \"record/r.h\"\n#include \"sl_sdk.h\"\n#include <vector>"
  generator/a.h "#include \"record/r.h\""
  record/r.h "#include \"stormlace_params.h\"")

run_case(source_includes_a_higher_room
  EXPECT "generator/a.cpp includes dialog/d.h: generator/ may include only record, generator"
  FILES generator/a.cpp "#include \"dialog/d.h\"" dialog/d.h "")

run_case(header_includes_a_higher_room
  EXPECT "record/r.h includes generator/b.h: record/ may include only record"
  FILES record/r.h "#include \"generator/b.h\"" generator/b.h "")

run_case(spacing_does_not_hide_an_include
  EXPECT "generator/a.cpp includes dialog/d.h"
  FILES generator/a.cpp "  #  include \"dialog/d.h\"" dialog/d.h "")

run_case(room_outside_the_order
  EXPECT "extra/ is not in the plug-in's room order (record,generator,dialog)"
  FILES extra/x.cpp "#include \"record/r.h\"" record/r.h "")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include-layer case(s) failed")
endif()
message(STATUS "every include-layer case as expected")
