# Run as a script after a test binary is built: lists its GoogleTest cases and
# writes the CTest file that runs them a suite to a process, large suites in
# chunks of at most CHUNK cases. A CTest test fails when any case of its
# process fails, and its output (--output-on-failure) names the failed cases.
#
# -D EXE=<binary> -D NAME=<test binary's name> -D OUT=<ctest file>
# -D WORKDIR=<folder> -D DATA=<tests folder> -D CHUNK=<cases>

cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# Suite names in order of appearance, and per suite the list of its cases.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    string(MAKE_C_IDENTIFIER "${suite}" var)
    set(cases_${var})
  elseif(line MATCHES "^  ([^ ]+)" AND suite)
    string(MAKE_C_IDENTIFIER "${suite}" var)
    list(APPEND cases_${var} "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${EXE} lists no test")
endif()

set(script "# Generated from ${NAME} --gtest_list_tests.\n")
set(count 0)

# add_group(<ctest name> <gtest filter>)
macro(add_group test filter)
  string(APPEND script
    "add_test([==[${test}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT [==[ZAV_TEST_DATA=${DATA}]==])\n")
  math(EXPR count "${count} + 1")
endmacro()

foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" var)
  set(rest ${cases_${var}})
  list(LENGTH rest n)
  if(n LESS_EQUAL CHUNK)
    add_group("${NAME}.${suite}" "${suite}.*")
    continue()
  endif()
  # A chunk names its cases.
  set(part 1)
  while(n GREATER 0)
    list(SUBLIST rest 0 ${CHUNK} chunk)
    list(LENGTH chunk taken)
    math(EXPR n "${n} - ${taken}")
    if(n GREATER 0)
      list(SUBLIST rest ${taken} -1 rest)
    endif()
    list(TRANSFORM chunk PREPEND "${suite}.")
    list(JOIN chunk ":" filter)
    add_group("${NAME}.${suite}.${part}" "${filter}")
    math(EXPR part "${part} + 1")
  endwhile()
endforeach()

file(WRITE "${OUT}" "${script}")
message(STATUS "${NAME}: ${count} CTest tests")
