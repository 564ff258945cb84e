# Each case writes a tree of files under the order record, generator, dialog (with the front ends
# cli and studio on top where a case names them, as the host has), runs the check over it and
# compares the outcome: passes, or fails with the expected fault line.
cmake_minimum_required(VERSION 3.20)

set(failures 0)

# run_case(<name> [WITH_FRONT_ENDS] EXPECT <pass|fault text> FILES <path> <content> [...])
function(run_case name)
  cmake_parse_arguments(ARG "WITH_FRONT_ENDS" "EXPECT" "FILES" ${ARGN})
  set(front_ends)
  if(ARG_WITH_FRONT_ENDS)
    set(front_ends -DFRONT_ENDS=cli,studio -DWHOSE=host)
  endif()
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  set(files ${ARG_FILES})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE "${root}/${path}" "${content}\n")
  endwhile()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DLAYERS=record,generator,dialog ${front_ends}
            -P ${CHECK}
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

run_case(front_end_includes_every_layer WITH_FRONT_ENDS EXPECT pass FILES
  cli/main.cpp "#include \"cli/run.h\"\n#include \"dialog/d.h\"\n#include \"record/r.h\""
  cli/run.h "" dialog/d.h "" record/r.h "")

run_case(front_end_includes_another
  WITH_FRONT_ENDS
  EXPECT "studio/w.cpp includes cli/run.h: studio/ may include only record, generator, dialog, studio"
  FILES studio/w.cpp "#include \"cli/run.h\"" cli/run.h "")

run_case(layer_includes_a_front_end
  WITH_FRONT_ENDS
  EXPECT "dialog/d.cpp includes studio/w.h: dialog/ may include only record, generator, dialog"
  FILES dialog/d.cpp "#include \"studio/w.h\"" studio/w.h "")

run_case(room_outside_the_host_order
  WITH_FRONT_ENDS
  EXPECT "io/ is not in the host's room order (record,generator,dialog, then the front ends cli,studio)"
  FILES io/x.cpp "" record/r.h "")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include-layer case(s) failed")
endif()
message(STATUS "every include-layer case as expected")
