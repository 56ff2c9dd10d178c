# Helpers shared by every target of the project.

set(VALDRENN_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# Sanitizers when asked for (float-cast-overflow is not part of GCC's "undefined"), on our code and on the
# third-party code built with it. A fuzzing build (clang) instruments every library for libFuzzer's coverage as well.
function(valdrenn_instrument target)
  set(sanitizers address,undefined,float-cast-overflow)
  if(VALDRENN_FUZZ)
    # clang 14 cannot emit its function-type check's prologue into coroutines built with coverage
    # ("Cannot represent a difference across sections"); that one check is left out.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,${sanitizers} -fno-sanitize=function
                           -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=${sanitizers})
  elseif(VALDRENN_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=${sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=${sanitizers})
  endif()
endfunction()

# Warnings are errors in our own code; instrumented as above.
function(valdrenn_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror)
  valdrenn_instrument(${target})
endfunction()

# valdrenn_library(NAME SOURCES a.cpp b.cpp DEPS other_target ...)
# Headers are included by their path from the project root: #include "engine/core/GameObject.h".
function(valdrenn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${VALDRENN_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  valdrenn_options(${name})
endfunction()

# valdrenn_executable(NAME SOURCES ... DEPS ...)
function(valdrenn_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${VALDRENN_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  valdrenn_options(${name})
endfunction()

# valdrenn_test(NAME SOURCES ... DEPS ... [PROPERTIES ...]): one GoogleTest binary, each case a CTest test;
# PROPERTIES are further CTest properties of every case (e.g. FIXTURES_REQUIRED postgres).
function(valdrenn_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  valdrenn_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VALDRENN_SOURCE_DIR=${VALDRENN_ROOT}" ${ARG_PROPERTIES})
endfunction()

# valdrenn_fuzzer(NAME [MAX_LEN BYTES] SOURCES ... DEPS ...): one libFuzzer target of a fuzzing build. Its seed
# corpus is tools/fuzz/corpus/NAME; what a run finds goes to fuzz-corpus/NAME in the build folder, never into the
# repository. Its test tries VALDRENN_FUZZ_RUNS inputs (see the valdrenn script's "fuzz" command for longer runs).
function(valdrenn_fuzzer name)
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  valdrenn_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  set(found ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${found})
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-corpus/${name}.max_len ${ARG_MAX_LEN})
  add_test(NAME ${name} COMMAND ${name} -runs=${VALDRENN_FUZZ_RUNS} -max_len=${ARG_MAX_LEN} ${found}
           ${VALDRENN_ROOT}/tools/fuzz/corpus/${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "VALDRENN_SOURCE_DIR=${VALDRENN_ROOT}")
endfunction()

# Adds every folder below the given roots that holds a CMakeLists.txt, in name order.
function(valdrenn_add_subdirectories)
  foreach(root ${ARGN})
    file(GLOB_RECURSE lists RELATIVE ${VALDRENN_ROOT} CONFIGURE_DEPENDS ${VALDRENN_ROOT}/${root}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(list ${lists})
      get_filename_component(dir ${list} DIRECTORY)
      add_subdirectory(${VALDRENN_ROOT}/${dir} ${CMAKE_BINARY_DIR}/${dir})
    endforeach()
  endforeach()
endfunction()
