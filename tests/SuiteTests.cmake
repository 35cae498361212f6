# Run after a test binary links: lists its tests and writes the ctest file
# that runs them, one process per suite. Every process of a sanitized binary
# pays a tenth of a second to start and exit, and a suite's fixture loads its
# content once for all its cases, so a process per case cost the suite
# minutes. A parameterised case (a shipped stage, a broken fixture) keeps a
# process of its own: there are many of them, each slow, and they spread over
# ctest's jobs.
#
# In: TEST_BINARY, TEST_DIR (working folder), CTEST_FILE (written).
execute_process(
  COMMAND ${TEST_BINARY} --gtest_list_tests
  WORKING_DIRECTORY ${TEST_DIR}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${status}):\n${listing}")
endif()

# A suite is written once its last case is seen. A skipped case marks its
# whole process skipped, so only a suite of one case is reported as skipped.
set(entries "")
macro(add_entry name filter cases)
  string(APPEND entries
    "add_test([=[${name}]=] [==[${TEST_BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_DIR}]==])\n")
  if(${cases} EQUAL 1)
    string(APPEND entries
      "set_tests_properties([=[${name}]=] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
endmacro()
macro(flush_suite)
  if(suite_cases GREATER 0)
    add_entry(${suite} "${suite}.*" ${suite_cases})
  endif()
  set(suite_cases 0)
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suite_cases 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    flush_suite()
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  ([^ ]+)$")
    set(case ${CMAKE_MATCH_1})
    if(case MATCHES "^DISABLED_" OR suite MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    if(suite MATCHES "/" OR case MATCHES "/")
      add_entry(${suite}.${case} ${suite}.${case} 1)
    else()
      math(EXPR suite_cases "${suite_cases} + 1")
    endif()
  endif()
endforeach()
flush_suite()
file(WRITE ${CTEST_FILE} "${entries}")
