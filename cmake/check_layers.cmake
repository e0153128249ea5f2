# Checks the layer order of the plug-in (docs/architecture.md): a file may
# include files of its own layer and of the layers below, never one above,
# and nothing of platform/, the host library. Run as
#   cmake -DKELM_ROOT=<source folder> -P check_layers.cmake
# It names every offending include and fails when there is one.

# The layers from the bottom up: each entry is a layer number and a pattern
# of the paths (relative to the source folder) that belong to it. The first
# pattern that matches decides.
set(layer_table
  "1;^host/"
  "2;^frame/services/"
  "2;^settings/[^/]+$"
  "3;^schemes/"
  "3;^editors/kit/"
  "4;^coloring/"
  "4;^validation/"
  "4;^filtering/"
  "5;^settings/startup/"
  "5;^editors/[^/]+$"
  "5;^interclient/"
  "5;^migration/"
  "6;^frame/[^/]+$")
set(plugin_folders frame settings schemes coloring filtering validation editors interclient migration)

if(NOT KELM_ROOT)
  message(FATAL_ERROR "KELM_ROOT names no source folder")
endif()

# Sets `out` to the layer of the path, or to "" when it belongs to none.
function(layer_of path out)
  # The table reads as one flat list: number, pattern, number, pattern...
  set(result "")
  list(LENGTH layer_table count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR p "${i} + 1")
    list(GET layer_table ${i} number)
    list(GET layer_table ${p} pattern)
    if(path MATCHES "${pattern}")
      set(result ${number})
      break()
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(folder IN LISTS plugin_folders)
  file(GLOB_RECURSE files RELATIVE ${KELM_ROOT} ${KELM_ROOT}/${folder}/*.cpp ${KELM_ROOT}/${folder}/*.h)
  foreach(file IN LISTS files)
    layer_of("${file}" own)
    if(own STREQUAL "")
      list(APPEND faults "${file} belongs to no layer")
      continue()
    endif()
    file(STRINGS ${KELM_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" target "${line}")
      if(target MATCHES "^platform/")
        list(APPEND faults "${file} includes ${target}, a file of the host library")
        continue()
      endif()
      layer_of("${target}" theirs)
      if(theirs STREQUAL "")
        list(APPEND faults "${file} includes ${target}, which belongs to no layer")
      elseif(theirs GREATER own)
        list(APPEND faults "${file} includes ${target}, a layer above its own (${theirs} over ${own})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layer order:\n  ${text}")
endif()
message(STATUS "Every include of the plug-in keeps to the layer order")
