# Helpers that assemble a library, a test binary or a benchmark from the
# sources of one or more folders, so that adding a file needs no edit here.

# The project's own code builds without a warning: every warning is an
# error. Code the project does not own (GoogleTest, Google Benchmark) never
# gets these options.
set(ZAV_WARNINGS -Wall -Wextra -Werror)

# zav_sources(<out-var> <folder>...): every .cpp below the folders.
function(zav_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# zav_sources_except(<out-var> DIRS <folder>... [EXCLUDE <folder>...]): the
# sources below DIRS without those below an EXCLUDE folder, which belong to
# another library or test binary.
function(zav_sources_except out)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  zav_sources(srcs ${ARG_DIRS})
  foreach(dir IN LISTS ARG_EXCLUDE)
    get_filename_component(abs ${dir} ABSOLUTE)
    set(kept)
    foreach(src IN LISTS srcs)
      string(FIND "${src}" "${abs}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${src})
      endif()
    endforeach()
    set(srcs ${kept})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# zav_library(<name> DIRS <folder>... [EXCLUDE <folder>...] [LINK <target>...])
# Creates the library (shared with ZAV_SHARED_LIBS) only when its folders
# hold sources. Returns ZAV_HAVE_<name> in the caller's scope.
function(zav_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  zav_sources_except(srcs DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  if(NOT srcs)
    set(ZAV_HAVE_${name} OFF PARENT_SCOPE)
    return()
  endif()
  add_library(${name} ${ZAV_LIBRARY_TYPE} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZAV_WARNINGS})
  # A layer whose folder holds no sources yet is skipped, not linked by name.
  foreach(lib IN LISTS ARG_LINK)
    if(TARGET ${lib} OR NOT lib MATCHES "^zav")
      target_link_libraries(${name} PUBLIC ${lib})
    endif()
  endforeach()
  set(ZAV_HAVE_${name} ON PARENT_SCOPE)
endfunction()

# Cases a CTest process runs at most: a suite runs in one process, a larger
# one in chunks of this many, so that start-up (sanitizers, Qt, fonts) is paid
# per group rather than per case and the groups still spread over the cores.
set(ZAV_TEST_CHUNK 16 CACHE STRING "Test cases a CTest test runs at most")

# zav_test(<name> DIRS <folder>... [EXCLUDE <folder>...] LINK <target>...)
# One GoogleTest binary per tested folder; its suites (chunks of large ones)
# are the CTest tests, see cmake/ZavSuiteTests.cmake.
function(zav_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK" ${ARGN})
  zav_sources_except(srcs DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${ZAV_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  zav_drop_qt_test_paths()
  # The tree's paths go into one generated source (tests/TestPaths.h).
  set(paths ${CMAKE_CURRENT_BINARY_DIR}/${name}_paths.cpp)
  file(GENERATE OUTPUT ${paths} CONTENT
    "extern const char* const kZavTestData = \"${PROJECT_SOURCE_DIR}/tests\";\n$<TARGET_GENEX_EVAL:${name},$<TARGET_PROPERTY:${name},ZAV_TEST_PATHS>>\n")
  target_sources(${name} PRIVATE ${paths} ${PROJECT_SOURCE_DIR}/tests/KeepLibrariesLoaded.cpp)
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/TestPaths.h)
  zav_discover_suites(${name})
endfunction()

# Qt's test library defines the build and source folders on every compile
# line of a target that links it (for QFINDTESTDATA, which no test uses):
# absolute paths that keep the compiler cache from sharing the Qt tests'
# objects between clones and worktrees.
function(zav_drop_qt_test_paths)
  if(NOT TARGET Qt6::Test)
    return()
  endif()
  get_target_property(defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  if(defs)
    list(FILTER defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "${defs}")
  endif()
endfunction()

# zav_discover_suites(<test binary>): after each link, the binary's cases are
# listed and grouped into CTest tests (cmake/ZavSuiteTests.cmake).
function(zav_discover_suites name)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS ${suites}
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D NAME=${name} -D OUT=${suites}
      -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D DATA=${PROJECT_SOURCE_DIR}/tests
      -D CHUNK=${ZAV_TEST_CHUNK}
      -P ${PROJECT_SOURCE_DIR}/cmake/ZavSuiteTests.cmake
    VERBATIM)
  file(WRITE ${include}
    "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\n"
    "else()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# zav_test_path(<test> <variable> <value>): one more path of tests/TestPaths.h
# for that test binary (generator expressions allowed).
function(zav_test_path name var value)
  set_property(TARGET ${name} APPEND_STRING PROPERTY ZAV_TEST_PATHS
    "extern const char* const ${var} = \"${value}\";\n")
endfunction()
