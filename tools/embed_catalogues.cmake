# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Writes catalogue_data.cpp: the compiled catalogues (.mo files) as byte arrays, so that every
# program, the browser's too, carries its languages inside it.
#   cmake -DOUT=catalogue_data.cpp -DCODES=de,fr -DMO_DIR=dir -P embed_catalogues.cmake
string(REPLACE "," ";" codes "${CODES}")
set(text "// Written by tools/embed_catalogues.cmake from po/LINGUAS; do not edit.\n\n")
string(APPEND text "#include \"base/catalogue_data.h\"\n\nnamespace catalogue::data {\nnamespace {\n\n")
set(table "")
foreach(code IN LISTS codes)
  file(READ "${MO_DIR}/${code}.mo" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  string(APPEND text "const unsigned char kMo_${code}[] = {\n${bytes}\n};\n\n")
  string(APPEND table "    {\"${code}\", kMo_${code}, sizeof kMo_${code}},\n")
endforeach()
list(LENGTH codes count)
if(count EQUAL 0)
  string(APPEND text "}  // namespace\n\nconst CBuiltCatalogue* const kBuilt = nullptr;\n")
else()
  string(APPEND text "const CBuiltCatalogue kTable[] = {\n${table}};\n\n}  // namespace\n\n")
  string(APPEND text "const CBuiltCatalogue* const kBuilt = kTable;\n")
endif()
string(APPEND text "const std::size_t kBuiltCount = ${count};\n\n}  // namespace catalogue::data\n")
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
