# Runs the dialog tests against another build of the plug-in and passes when exactly the tests
# listed in EXPECTED fail (and the run got that far): the x87 build of the DLL answers the
# single-precision tumble cases differently, and nothing else.
#   cmake -DRUN=<emulator> -DTESTS=<plugin_dialog_tests> -DPLUGIN=<module> -DEXPECTED=<list>
#         -P expect_failures.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env STORMLACE_TEST_PLUGIN=${PLUGIN} ${RUN} ${TESTS}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
file(STRINGS ${EXPECTED} expected)
list(SORT expected)

# "[  FAILED  ] Suite.Name, where GetParam() = ..." or "[  FAILED  ] Suite.Name (3 ms)", not
# "[  FAILED  ] 8 tests, listed below:"
string(REGEX MATCHALL "\\[  FAILED  \\] [^ ,\n]+\\.[^ ,\n]+[ ,]" lines "${output}")
set(failed)
foreach(line ${lines})
  string(REGEX REPLACE "^\\[  FAILED  \\] ([^ ,\n]+)[ ,]$" "\\1" name "${line}")
  list(APPEND failed ${name})
endforeach()
list(REMOVE_DUPLICATES failed)
list(SORT failed)

if(status EQUAL 0 OR NOT failed STREQUAL expected)
  list(JOIN failed "\n  " failed_text)
  list(JOIN expected "\n  " expected_text)
  message(FATAL_ERROR "against ${PLUGIN} (exit status ${status}) these failed:\n  ${failed_text}\n"
                      "expected exactly:\n  ${expected_text}\n${output}")
endif()
# The fault as a user meets it: 70 x 0.7 cut to 48 line sets where the rule gives 49.
if(NOT output MATCHES "lineSets\n +Which is: 48\n +c.lineSets\n +Which is: 49")
  message(FATAL_ERROR "the x87 build did not give 48 line sets for 70 x 0.7:\n${output}")
endif()
list(LENGTH failed count)
message(STATUS "${count} single-precision cases fail against ${PLUGIN}, as expected")
