# Helpers shared by every target of the project.

set(VALDRENN_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# Warnings are errors in our own code; sanitizers when asked for.
function(valdrenn_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror)
  if(VALDRENN_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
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
