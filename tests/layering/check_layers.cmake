# Checks the include rules between the layers on the source text:
#   cmake -DSOURCE_ROOT=<src folder> -P check_layers.cmake
# Every `#include "LAYER/..."` must name a layer the including file's layer may see, and the
# platform and the game include nothing from outside but the C++ standard library (angle includes
# of bare names such as <vector>). Prints one line per breach and fails when there is any.
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<src folder> -P check_layers.cmake")
endif()

set(allowed_platform platform)
set(allowed_engine platform engine)
set(allowed_sdk platform sdk)
set(allowed_game platform game)
set(allowed_render platform engine render)
set(allowed_host platform engine sdk game render host)
set(layers platform engine sdk game render host)

set(breaches 0)
foreach(layer ${layers})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${layer}/*.h ${SOURCE_ROOT}/${layer}/*.hpp
       ${SOURCE_ROOT}/${layer}/*.cpp)
  list(JOIN allowed_${layer} ", " allowed_text)
  foreach(file ${files})
    file(STRINGS ${SOURCE_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target ${CMAKE_MATCH_1})
        string(REGEX MATCH "^[^/]+" first ${target})
        if(first STREQUAL target)
          # a bare "name.h" beside the file: only a layer's own files are found that way
          continue()
        endif()
        list(FIND layers ${first} known)
        list(FIND allowed_${layer} ${first} ok)
        if(known GREATER -1 AND ok EQUAL -1)
          message("layering: src/${file} includes ${target}: ${layer} may include only ${allowed_text}")
          math(EXPR breaches "${breaches} + 1")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(target ${CMAKE_MATCH_1})
        if((layer STREQUAL "platform" OR layer STREQUAL "game") AND target MATCHES "[./]")
          message("layering: src/${file} includes <${target}>: ${layer} may include only the C++ standard library from outside")
          math(EXPR breaches "${breaches} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaches GREATER 0)
  message(FATAL_ERROR "layering: ${breaches} include(s) across the layers the wrong way")
endif()
message("layering: every include keeps to its layer")
