# Fails when a file includes a room that its own room may not see.
# Usage: cmake -DROOT=<folder> -DLAYERS=<room,room,...> [-DFRONT_ENDS=<room,...>]
#              [-DWHOSE=<plug-in|host>] -P check_include_layers.cmake
#
# LAYERS lists the rooms lowest first. A file in room N may include headers of rooms 0..N
# only ("room/header.h"); headers without a folder (the sdk's) and system headers are always
# allowed. FRONT_ENDS are the rooms on top (the host's tool, studio, web page): each may include
# every layer and itself, never another front end, and no layer may include one. Every folder
# under ROOT that holds sources must be a listed room, so a new folder cannot slip past the
# order. Run by the build before the plug-in and the host compile (plugin/ and host/
# CMakeLists.txt) and by the IncludeLayers tests against small trees of their own.
cmake_minimum_required(VERSION 3.20)

if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "check_include_layers: give -DROOT=<folder> and -DLAYERS=<a,b,...>")
endif()
if(NOT WHOSE)
  set(WHOSE "plug-in")
endif()
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE "," ";" front_ends "${FRONT_ENDS}")
set(order "${LAYERS}")
if(FRONT_ENDS)
  string(APPEND order ", then the front ends ${FRONT_ENDS}")
endif()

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
  if(NOT room IN_LIST layers AND NOT room IN_LIST front_ends)
    list(APPEND faults "${room}/ is not in the ${WHOSE}'s room order (${order})")
  endif()
endforeach()

foreach(file ${files})
  string(REGEX MATCH "^[^/]+" room "${file}")
  if(file STREQUAL room)
    continue()
  endif()
  if(room IN_LIST front_ends)
    set(below ${layers} ${room})
  elseif(room IN_LIST layers)
    list(FIND layers "${room}" level)
    list(SUBLIST layers 0 ${level} below)
    list(APPEND below "${room}")
  else()
    continue()
  endif()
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
  message(FATAL_ERROR "${WHOSE} include layers broken:\n  ${text}")
endif()
