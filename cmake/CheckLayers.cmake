# The include-layer check of one library, run by the build (cmake -DRULES=<file> -P ...).
# Every project include ("engine/...", "controller/...", "game/...", "app/...") of the
# library's files must name a file of the library itself, of a library it declares in its
# DEPS (directly or through them), or one of the single headers it declares as HEADERS.
# Linking alone would not catch a back-edge, since every include path is the project root.
#
# RULES sets: LIBRARY, FOLDER, ROOT, STAMP, FILES, ALLOWED (libraries), HEADERS,
# KNOWN_LIBRARIES and, for each, <library>_FOLDER; the build writes it (cmake/Layers.cmake).
cmake_minimum_required(VERSION 3.25)
include("${RULES}")

# The library whose folder holds a path: the longest folder that is a prefix of it.
function(layer_owner path out)
  set(best "")
  set(best_length 0)
  foreach(library IN LISTS KNOWN_LIBRARIES)
    set(folder "${${library}_FOLDER}/")
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL folder AND length GREATER best_length)
      set(best "${library}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The line number of the first line of file holding text.
function(layer_line file text out)
  file(STRINGS "${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(FIND "${line}" "${text}" at)
    if(at GREATER_EQUAL 0)
      set(${out} ${number} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} 0 PARENT_SCOPE)
endfunction()

set(roots "engine/;controller/;game/;app/;online/;tests/")
set(failures "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
    set(project_path FALSE)
    foreach(root IN LISTS roots)
      string(FIND "${path}" "${root}" at)
      if(at EQUAL 0)
        set(project_path TRUE)
      endif()
    endforeach()
    if(NOT project_path OR path IN_LIST HEADERS)
      continue()
    endif()
    layer_owner("${path}" owner)
    if(owner STREQUAL LIBRARY OR owner IN_LIST ALLOWED)
      continue()
    endif()
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    layer_line("${file}" "\"${path}\"" number)
    if(owner STREQUAL "")
      set(reason "which is in no library")
    else()
      set(reason "which belongs to ${owner} (${${owner}_FOLDER})")
    endif()
    set(allowed_folders "")
    foreach(library IN LISTS ALLOWED)
      list(APPEND allowed_folders "${${library}_FOLDER}")
    endforeach()
    list(SORT allowed_folders)
    string(REPLACE ";" " " allowed_text "${allowed_folders}")
    string(APPEND failures
      "  ${shown}:${number}: #include \"${path}\" ${reason}\n"
      "    rule: ${LIBRARY} may include its own folder ${FOLDER}/ and what its DEPS reach: ${allowed_text}\n")
  endforeach()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "Include layers: ${LIBRARY} reaches a library it does not depend on (the layers "
    "are one-way, docs/ARCHITECTURE.md):\n${failures}")
endif()
file(WRITE "${STAMP}" "")
