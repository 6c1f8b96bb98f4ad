# Run by CTest when it reads the tests: adds one test for every test
# function that the suite lists, so that a new function always runs, each
# on its own X server. Expects SUITE, SUITE_PROGRAM, SUITE_ENVIRONMENT and
# SUITE_CMAKE (CTest sets no CMAKE_COMMAND).
execute_process(
  COMMAND ${SUITE_CMAKE} -E env QT_QPA_PLATFORM=offscreen ${SUITE_PROGRAM} -functions
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(\\)" functions "${listing}")
if(NOT status EQUAL 0 OR NOT functions)
  # A suite that cannot list its functions fails as a test of its own.
  add_test(${SUITE}.functions ${SUITE_PROGRAM} -functions)
  return()
endif()
foreach(function ${functions})
  string(REPLACE "()" "" function ${function})
  add_test(${SUITE}.${function} ${SUITE_PROGRAM} ${function})
  # A function that skips, with nothing failed, is left out, not passed;
  # its reason is in its output.
  set_tests_properties(${SUITE}.${function} PROPERTIES ENVIRONMENT "${SUITE_ENVIRONMENT}" TIMEOUT 300
    SKIP_REGULAR_EXPRESSION "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped")
endforeach()
