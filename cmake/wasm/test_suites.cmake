# Run by ctest (a test include file of the WebAssembly build, cmake/EmscriptenBuild.cmake): one
# test per GoogleTest suite of a test program, named <program>.<suite>, each running that
# suite's tests in one node process. The suites are listed by the program itself, again only
# when the program, this file or its caller is newer than the list.
# Given: program (the .js file), runner (scripts/node-run.sh), target, working_dir, list_file,
# one_test_a_run (the program's STORMLACE_WASM_ONE_TEST_A_RUN: a test per process).
if(NOT EXISTS "${program}")
  add_test("${target}_NOT_BUILT" "${target}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${list_file}" OR "${program}" IS_NEWER_THAN "${list_file}" OR
   "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${list_file}" OR
   "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${list_file}")
  execute_process(COMMAND "${runner}" "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${working_dir}" TIMEOUT 60
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${target}: listing its tests failed (${status}):\n${listing}${errors}")
  endif()
  # A suite's line starts the line ("Suite.", "Values/Suite.", "Suite/0.  # TypeParam = ...");
  # its tests' lines are indented. Semicolons (in parameter texts) would split the list.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  # With one_test_a_run, each test is a ctest test of its own (Suite.Test, its parameter text
  # left out).
  set(content "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      if(one_test_a_run)
        continue()
      endif()
      set(filter "${suite}.*")
    elseif(one_test_a_run AND line MATCHES "^  ([^ ]+)")
      set(filter "${suite}.${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    set(name "${target}.${filter}")
    string(REGEX REPLACE "\\.\\*$" "" name "${name}")
    string(APPEND content
      "add_test([=[${name}]=] [=[${runner}]=] [=[${program}]=] [=[--gtest_filter=${filter}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${working_dir}]=]"
      " ENVIRONMENT STORMLACE_CHECK=1)\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${target}: it lists no tests:\n${listing}")
  endif()
  file(WRITE "${list_file}" "${content}")
endif()
include("${list_file}")
