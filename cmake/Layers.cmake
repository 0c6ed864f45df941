# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the core library, each an object library of its own. A layer sees its own
# headers and those of the layers it links, and no others: instead of the source tree, its
# include folder in the build tree holds one forwarding header for each header of the
# layer, under the same name. An include of a layer that is not linked finds no file, and
# the build stops there.

# pestryshki_layer(<name> SOURCES <files relative to the source root>... LINKS <targets>...)
function(pestryshki_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;LINKS")
  add_library(${name} OBJECT ${layer_SOURCES})
  set(include_dir ${PROJECT_BINARY_DIR}/layers/${name})
  set(headers)
  foreach(source IN LISTS layer_SOURCES)
    if(source MATCHES "\\.h$")
      list(APPEND headers ${include_dir}/${source})
      file(CONFIGURE OUTPUT ${include_dir}/${source}
        CONTENT "#include \"${PROJECT_SOURCE_DIR}/${source}\"\n" @ONLY)
    endif()
  endforeach()
  # A header that moved or went must not be found there still, as a fresh build tree would
  # not find it.
  file(GLOB_RECURSE left_over ${include_dir}/*.h)
  foreach(header IN LISTS left_over)
    if(NOT header IN_LIST headers)
      file(REMOVE ${header})
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${include_dir})
  target_link_libraries(${name} PUBLIC ${layer_LINKS})
endfunction()
