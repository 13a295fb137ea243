# Shared compile settings and the small helpers every folder uses to declare its
# library, tests and benchmarks.

add_library(splitslope_options INTERFACE)
target_compile_options(splitslope_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow=local -Wnon-virtual-dtor)
target_include_directories(splitslope_options INTERFACE ${PROJECT_SOURCE_DIR})
# GCC 12's optimiser reports std::string and vector code of the standard library
# itself (operator+ on temporaries, inlined copies) as overlapping or overflowing
# at -O2/-O3; these three warnings give false alarms there and are left to the
# sanitizer builds, which run every unit test.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(splitslope_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-stringop-overflow -Wno-use-after-free>)
endif()
if(SPLITSLOPE_SANITIZE)
  target_compile_options(splitslope_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(splitslope_options INTERFACE -fsanitize=address,undefined)
endif()

# splitslope_library(NAME DIR [DEPS ...])
# A static library of every .cpp below DIR (relative to the calling folder).
# Files are globbed so that adding a source needs no edit here.
function(splitslope_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC splitslope_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE splitslope_options ${ARG_DEPS})
  endif()
endfunction()

# splitslope_test(NAME DIR LABEL [DEPS ...])
# One GoogleTest executable of every .cpp in DIR; its cases are registered with
# CTest under LABEL ("unit" tests also run under the sanitizers in CI).
function(splitslope_test name dir label)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE splitslope_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SPLITSLOPE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SPLITSLOPE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

# splitslope_bench(NAME SOURCES... DEPS ...)
function(splitslope_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE splitslope_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
