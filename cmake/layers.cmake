# The layers: platform <- data <- options <- dialogues <- the programs and tools. Each layer
# of common/ is one library of its folders' .cpp files, linked PUBLIC on the layer below, with
# an include root of its own in the build tree that holds only its folders (links to the
# source folders): `#include "common/data/views.h"` keeps its spelling everywhere, and in a
# lower layer it finds no file, so a climb back up neither compiles nor links.
#
#   velmora_layer(name FOLDERS common/x... [BELOW lower])  the library velmora_<name>
#   velmora_layer_rule(name FOLDERS dir... BELOW lower)     a layer above common/ that keeps
#                                                           its own include root: only checked
#
# Every layer is recorded (VELMORA_LAYERS, lowest first) for tests/layers, which checks the
# include lines of each against the layers below it and that a climb does not compile.

function(velmora_layer_rule name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BELOW" "FOLDERS")
  set_property(GLOBAL APPEND PROPERTY VELMORA_LAYERS ${name})
  set_property(GLOBAL PROPERTY VELMORA_LAYER_${name}_FOLDERS ${arg_FOLDERS})
  set_property(GLOBAL PROPERTY VELMORA_LAYER_${name}_BELOW "${arg_BELOW}")
endfunction()

function(velmora_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BELOW" "FOLDERS")
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  set(sources)
  foreach(folder ${arg_FOLDERS})
    get_filename_component(parent ${include_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${include_root}/${folder})
      file(READ_SYMLINK ${include_root}/${folder} target)
    else()
      set(target "")
    endif()
    if(NOT target STREQUAL "${PROJECT_SOURCE_DIR}/${folder}")
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_root}/${folder} SYMBOLIC)
    endif()
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(velmora_${name} STATIC ${sources})
  target_include_directories(velmora_${name} PUBLIC ${include_root})
  target_link_libraries(velmora_${name} PRIVATE velmora_warnings)
  if(arg_BELOW)
    target_link_libraries(velmora_${name} PUBLIC velmora_${arg_BELOW})
  endif()
  velmora_layer_rule(${name} FOLDERS ${arg_FOLDERS} BELOW "${arg_BELOW}")
endfunction()
