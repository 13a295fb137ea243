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
  # Invariant checks abort here (engine/core/Check.h).
  target_compile_definitions(splitslope_options INTERFACE SPLITSLOPE_SANITIZE=1)
  target_compile_options(splitslope_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(splitslope_options INTERFACE -fsanitize=address,undefined)
endif()

# splitslope_library(NAME DIR [DEPS ...] [LINKS ...] [HEADERS ...])
# A static library of every .cpp below DIR (relative to the calling folder).
# Files are globbed so that adding a source needs no edit here. DEPS are linked and
# are also what the library's files may include (see splitslope_layer); LINKS are
# linked only, for the single HEADERS of another library the files may include.
function(splitslope_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;LINKS;HEADERS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC splitslope_options ${ARG_DEPS} ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE splitslope_options ${ARG_DEPS} ${ARG_LINKS})
  endif()
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  splitslope_layer(${name} "${folder}" DEPS ${ARG_DEPS} HEADERS ${ARG_HEADERS})
endfunction()

# splitslope_layer(NAME FOLDER [DEPS ...] [HEADERS ...])
# Puts a library in the include layers: the files of FOLDER (relative to the project
# root) may include their own folder, the folders of the libraries DEPS reach (also
# through umbrella targets such as splitslope_engine) and the single HEADERS listed.
# Every such library depends on a check of its includes (cmake/CheckLayers.cmake),
# so a back-edge fails the build before the library compiles.
function(splitslope_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;HEADERS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY SPLITSLOPE_LAYERS ${name})
  set_property(GLOBAL PROPERTY SPLITSLOPE_LAYER_${name}_FOLDER "${folder}")
  set_property(GLOBAL PROPERTY SPLITSLOPE_LAYER_${name}_DEPS "${ARG_DEPS}")
  set_property(GLOBAL PROPERTY SPLITSLOPE_LAYER_${name}_HEADERS "${ARG_HEADERS}")
endfunction()

# The project headers of a plain library made of named sources (not a folder's
# library): the header beside each of its sources.
function(splitslope_plain_library_headers target out)
  set(headers "")
  get_target_property(sources ${target} SOURCES)
  if(sources)
    foreach(source IN LISTS sources)
      get_filename_component(absolute "${source}" ABSOLUTE)
      string(REGEX REPLACE "\\.(cpp|c)$" ".h" header "${absolute}")
      if(EXISTS "${header}")
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${header}")
        list(APPEND headers "${relative}")
      endif()
    endforeach()
  endif()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# The layer libraries a list of link items reaches (umbrella targets opened), and
# in <out>_HEADERS the headers of plain project libraries among them.
function(splitslope_layer_reach items out)
  get_property(layers GLOBAL PROPERTY SPLITSLOPE_LAYERS)
  set(reached "")
  set(plain_headers "")
  set(pending ${items})
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST reached OR NOT item MATCHES "^splitslope_")
      continue()
    endif()
    if(item IN_LIST layers)
      list(APPEND reached ${item})
      get_property(deps GLOBAL PROPERTY SPLITSLOPE_LAYER_${item}_DEPS)
      list(APPEND pending ${deps})
    elseif(TARGET ${item})
      list(APPEND reached ${item})
      get_target_property(type ${item} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(members ${item} INTERFACE_LINK_LIBRARIES)
        if(members)
          list(APPEND pending ${members})
        endif()
      elseif(type STREQUAL "STATIC_LIBRARY")
        # A library of named sources (the online service's ghost format): its own
        # headers, and what it links.
        splitslope_plain_library_headers(${item} headers)
        list(APPEND plain_headers ${headers})
        get_target_property(members ${item} LINK_LIBRARIES)
        if(members)
          list(APPEND pending ${members})
        endif()
      endif()
    endif()
  endwhile()
  set(layer_reached "")
  foreach(item IN LISTS reached)
    if(item IN_LIST layers)
      list(APPEND layer_reached ${item})
    endif()
  endforeach()
  set(${out} "${layer_reached}" PARENT_SCOPE)
  set(${out}_HEADERS "${plain_headers}" PARENT_SCOPE)
endfunction()

# Called once the whole project is read: one include check per layer library.
function(splitslope_check_layers)
  get_property(layers GLOBAL PROPERTY SPLITSLOPE_LAYERS)
  set(known "set(KNOWN_LIBRARIES \"${layers}\")\n")
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY SPLITSLOPE_LAYER_${layer}_FOLDER)
    string(APPEND known "set(${layer}_FOLDER \"${folder}\")\n")
  endforeach()
  set(script "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake")
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY SPLITSLOPE_LAYER_${layer}_FOLDER)
    get_property(deps GLOBAL PROPERTY SPLITSLOPE_LAYER_${layer}_DEPS)
    get_property(headers GLOBAL PROPERTY SPLITSLOPE_LAYER_${layer}_HEADERS)
    splitslope_layer_reach("${deps}" allowed)
    list(REMOVE_ITEM allowed ${layer})
    list(APPEND headers ${allowed_HEADERS})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h"
      "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.c")
    set(rules "${PROJECT_BINARY_DIR}/layers/${layer}.cmake")
    set(stamp "${PROJECT_BINARY_DIR}/layers/${layer}.checked")
    file(CONFIGURE OUTPUT "${rules}" CONTENT
      "set(LIBRARY ${layer})\nset(FOLDER \"${folder}\")\nset(ROOT \"${PROJECT_SOURCE_DIR}\")\n\
set(STAMP \"${stamp}\")\nset(ALLOWED \"${allowed}\")\nset(HEADERS \"${headers}\")\n\
set(FILES \"${files}\")\n${known}")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND ${CMAKE_COMMAND} "-DRULES=${rules}" -P "${script}"
      DEPENDS ${files} "${rules}" "${script}"
      COMMENT "Checking the include layers of ${layer}" VERBATIM)
    # A library without sources has nothing that waits for it: its check runs with
    # every build.
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      add_custom_target(${layer}_layers ALL DEPENDS "${stamp}")
    else()
      add_custom_target(${layer}_layers DEPENDS "${stamp}")
      add_dependencies(${layer} ${layer}_layers)
    endif()
  endforeach()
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
