# Checks the order of the tree (docs/architecture.md). The plug-in, the host
# library and the kelm program are each built in layers, or parts: a file
# may include files of its own layer and of the layers below it, never one
# above; the plug-in and the host library meet only in host/, and the
# program may use the host library but nothing of the plug-in. Every file
# of the three belongs to a layer, and no include circle runs through any
# files of the tree, tests and benchmarks included (a header and its .cpp
# count as one). Run as
#   cmake -DKELM_ROOT=<source folder> -P check_layers.cmake
# It names every offending include and file, and fails when there is one.

# The layers from the bottom up: each entry is a tree, a layer number and a
# pattern of the paths (relative to the source folder) that belong to it.
# A pattern takes the files directly in its folders only, so that a
# subfolder belongs to no layer. The first pattern that matches decides.
set(layer_table
  "host;1;^host/[^/]+$"
  "plugin;2;^plugin/(services|settings)/[^/]+$"
  "plugin;3;^plugin/(schemes|kit)/[^/]+$"
  "plugin;4;^plugin/(coloring|validation|filtering)/[^/]+$"
  "plugin;5;^plugin/(startup|editors|interclient|migration)/[^/]+$"
  "plugin;6;^plugin/frame/[^/]+$"
  "platform;1;^platform/(base|control)/[^/]+$"
  "platform;2;^platform/model/[^/]+$"
  "platform;3;^platform/files/[^/]+$"
  "platform;4;^platform/ui/[^/]+$"
  "platform;5;^platform/session/[^/]+$"
  "app;1;^app/pages/[^/]+$"
  "app;2;^app/script/[^/]+$"
  "app;3;^app/cli/[^/]+$")
# The trees whose files are checked, and the trees each may include besides
# its own; what a tree may not include is named by these words.
set(checked_trees plugin platform app)
set(plugin_may_use host)
set(platform_may_use host)
set(app_may_use host platform)
set(plugin_word "layer")
set(platform_word "part")
set(app_word "part")
set(host_names "the host API")
set(plugin_names "the plug-in")
set(platform_names "the host library")
set(app_names "the kelm program")
# What the include circles are looked for in, besides the checked trees.
set(circle_folders host tests bench)
set(circle_exclude "^tests/fixtures/layers/")

cmake_minimum_required(VERSION 3.20)

if(NOT KELM_ROOT)
  message(FATAL_ERROR "KELM_ROOT names no source folder")
endif()

# Sets `tree` and `layer` to the tree and layer of the path, or to "" when it
# belongs to none.
function(layer_of path tree layer)
  # The table reads as one flat list: tree, number, pattern, tree...
  set(found_tree "")
  set(found_layer "")
  list(LENGTH layer_table count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR n "${i} + 1")
    math(EXPR p "${i} + 2")
    list(GET layer_table ${p} pattern)
    if(path MATCHES "${pattern}")
      list(GET layer_table ${i} found_tree)
      list(GET layer_table ${n} found_layer)
      break()
    endif()
  endforeach()
  set(${tree} "${found_tree}" PARENT_SCOPE)
  set(${layer} "${found_layer}" PARENT_SCOPE)
endfunction()

# Sets `out` to the quoted includes of the file, as written.
function(includes_of file out)
  file(STRINGS ${KELM_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(targets "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" target "${line}")
    list(APPEND targets "${target}")
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

set(faults "")

# --- The layers ------------------------------------------------------------------
foreach(tree IN LISTS checked_trees)
  file(GLOB_RECURSE files RELATIVE ${KELM_ROOT} ${KELM_ROOT}/${tree}/*.cpp ${KELM_ROOT}/${tree}/*.h)
  foreach(file IN LISTS files)
    layer_of("${file}" own_tree own)
    if(NOT own_tree STREQUAL tree)
      list(APPEND faults "${file} belongs to no layer")
      continue()
    endif()
    includes_of("${file}" targets)
    foreach(target IN LISTS targets)
      layer_of("${target}" their_tree theirs)
      if(their_tree STREQUAL "")
        string(REGEX MATCH "^[^/]+" top "${target}")
        if(DEFINED ${top}_names)
          list(APPEND faults "${file} includes ${target}, which belongs to no layer")
        else()
          list(APPEND faults "${file} includes ${target}, which is no file of the tree's layers")
        endif()
      elseif(their_tree STREQUAL tree)
        if(theirs GREATER own)
          list(APPEND faults "${file} includes ${target}, a ${${tree}_word} above its own (${theirs} over ${own})")
        endif()
      elseif(NOT their_tree IN_LIST ${tree}_may_use)
        list(APPEND faults "${file} includes ${target}, a file of ${${their_tree}_names}")
      endif()
    endforeach()
  endforeach()
endforeach()

# --- Include circles ----------------------------------------------------------------
# A unit is a file's path without its extension: a header and its .cpp.
set(units "")
foreach(folder IN LISTS checked_trees circle_folders)
  file(GLOB_RECURSE files RELATIVE ${KELM_ROOT} ${KELM_ROOT}/${folder}/*.cpp ${KELM_ROOT}/${folder}/*.h)
  foreach(file IN LISTS files)
    if(file MATCHES "${circle_exclude}")
      continue()
    endif()
    string(REGEX REPLACE "\\.[^./]+$" "" unit "${file}")
    if(NOT DEFINED uses_${unit})
      set(uses_${unit} "")
      list(APPEND units "${unit}")
    endif()
    includes_of("${file}" targets)
    foreach(target IN LISTS targets)
      string(REGEX REPLACE "\\.[^./]+$" "" used "${target}")
      if(NOT used STREQUAL unit AND EXISTS ${KELM_ROOT}/${target})
        list(APPEND uses_${unit} "${used}")
      endif()
    endforeach()
  endforeach()
endforeach()

# Takes away, pass by pass, the units that use only units taken away: what
# stays lies on a circle or leads to one.
set(left ${units})
set(progress TRUE)
while(progress)
  set(progress FALSE)
  set(still "")
  foreach(unit IN LISTS left)
    set(ready TRUE)
    foreach(used IN LISTS uses_${unit})
      if(NOT DEFINED done_${used} AND DEFINED uses_${used})
        set(ready FALSE)
        break()
      endif()
    endforeach()
    if(ready)
      set(done_${unit} TRUE)
      set(progress TRUE)
    else()
      list(APPEND still "${unit}")
    endif()
  endforeach()
  set(left ${still})
endwhile()
# Of those, the units each one reaches through includes; a unit that reaches
# itself lies on a circle with every unit that it reaches and that reaches
# it back. Each circle is named once, by its units in order.
foreach(unit IN LISTS left)
  set(reach_${unit} "")
  set(queue ${uses_${unit}})
  while(queue)
    list(POP_FRONT queue next)
    if(DEFINED done_${next} OR NOT DEFINED uses_${next} OR next IN_LIST reach_${unit})
      continue()
    endif()
    list(APPEND reach_${unit} "${next}")
    list(APPEND queue ${uses_${next}})
  endwhile()
endforeach()
foreach(unit IN LISTS left)
  if(NOT unit IN_LIST reach_${unit} OR DEFINED named_${unit})
    continue()
  endif()
  set(circle "")
  foreach(other IN LISTS reach_${unit})
    if(unit IN_LIST reach_${other})
      list(APPEND circle "${other}")
      set(named_${other} TRUE)
    endif()
  endforeach()
  list(SORT circle)
  list(JOIN circle ", " names)
  list(APPEND faults "an include circle runs through ${names}")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the order of the tree:\n  ${text}")
endif()
message(STATUS "Every include keeps to the order of the tree, and no include circle runs through it")
