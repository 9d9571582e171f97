# The plug-in's layers, lowest first. A file may include from its own folder
# and from folders of a lower layer, never from its own layer's other folders
# or from above. Host interface headers ("QMTypes.h" ...) and the standard
# library may be included everywhere. docs/architecture.md explains the
# layers; this table is the one place they are written down.
set(QM_LAYERS
  "ui records geometry"
  "controls resources"
  "hostapi"
  "pathio"
  "presets"
  "tools effects groups help"
  "shell")

# cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake: fails with one line per
# include that runs against the layers.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not set")
endif()

set(level 0)
set(folders "")
foreach(layer IN LISTS QM_LAYERS)
  string(REPLACE " " ";" names "${layer}")
  foreach(name IN LISTS names)
    set(level_of_${name} ${level})
    list(APPEND folders ${name})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(violations "")
set(checked 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
      if(target STREQUAL folder OR NOT DEFINED level_of_${target})
        continue()
      endif()
      if(NOT level_of_${target} LESS level_of_${folder})
        string(STRIP "${line}" line)
        list(APPEND violations "${source}: ${line} (${folder}/ may not include ${target}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
message(STATUS "Layers kept: ${checked} files checked")
