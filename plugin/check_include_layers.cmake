# Fails when a plug-in file includes a room that its own room may not see.
# Usage: cmake -DROOT=<plugin folder> -DLAYERS=<room,room,...> -P check_include_layers.cmake
#
# LAYERS lists the rooms lowest first. A file in room N may include headers of rooms 0..N
# only ("room/header.h"); headers without a folder (the sdk's) and system headers are always
# allowed. Every folder under ROOT that holds sources must be a listed room, so a new folder
# cannot slip past the order. Run by the build before the plug-in compiles (plugin/
# CMakeLists.txt) and by the PluginIncludeLayers tests against small trees of their own.
cmake_minimum_required(VERSION 3.20)

if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "check_include_layers: give -DROOT=<folder> and -DLAYERS=<a,b,...>")
endif()
string(REPLACE "," ";" layers "${LAYERS}")

# Every folder under ROOT that holds a source or header.
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(rooms)
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" room "${file}")
  if(NOT file STREQUAL room)
    list(APPEND rooms "${room}")
  endif()
endforeach()
list(REMOVE_DUPLICATES rooms)

set(faults)
foreach(room ${rooms})
  if(NOT room IN_LIST layers)
    list(APPEND faults "${room}/ is not in the plug-in's room order (${LAYERS})")
  endif()
endforeach()

foreach(file ${files})
  string(REGEX MATCH "^[^/]+" room "${file}")
  if(file STREQUAL room OR NOT room IN_LIST layers)
    continue()
  endif()
  list(FIND layers "${room}" level)
  list(SUBLIST layers 0 ${level} below)
  list(APPEND below "${room}")
  list(JOIN below ", " seen)

  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target "${line}")
    if(target IN_LIST rooms AND NOT target IN_LIST below)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      list(APPEND faults "${file} includes ${header}: ${room}/ may include only ${seen}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "plug-in include layers broken:\n  ${text}")
endif()
