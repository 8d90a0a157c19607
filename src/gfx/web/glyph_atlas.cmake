# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Builds the glyph atlas generator with the build machine's own compiler, then runs it on the
# message catalogues (po/*.po; a short interim list while there are none); sets
# MOLARIUM_GLYPH_ATLAS_SOURCE to the generated source.
include(ExternalProject)
set(atlas_tool_dir ${PROJECT_BINARY_DIR}/glyph-atlas-tool)
set(atlas_tool ${atlas_tool_dir}/glyph_atlas_tool)
ExternalProject_Add(glyph_atlas_tool
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/glyph_atlas
  BINARY_DIR ${atlas_tool_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${atlas_tool})
file(GLOB atlas_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
if(NOT atlas_texts)
  set(atlas_texts ${PROJECT_SOURCE_DIR}/tools/glyph_atlas/interim_texts.txt)
endif()
set(MOLARIUM_GLYPH_ATLAS_SOURCE ${PROJECT_BINARY_DIR}/generated/glyph_atlas_data.cpp)
add_custom_command(OUTPUT ${MOLARIUM_GLYPH_ATLAS_SOURCE}
  COMMAND ${atlas_tool} ${MOLARIUM_GLYPH_ATLAS_SOURCE} ${atlas_texts}
  DEPENDS glyph_atlas_tool ${atlas_tool} ${atlas_texts}
  COMMENT "Rendering the glyph atlas with the native text engine" VERBATIM)
