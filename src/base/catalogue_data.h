// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The catalogues compiled into the program: catalogue_data.cpp, which the build writes from
// po/LINGUAS and the po/<code>.po files (tools/embed_catalogues.cmake).
#pragma once

#include <cstddef>

namespace catalogue::data {

struct CBuiltCatalogue {
  const char* code;           // "pt_BR", as in po/<code>.po
  const unsigned char* data;  // the .mo file msgfmt wrote
  std::size_t size;
};

extern const CBuiltCatalogue* const kBuilt;
extern const std::size_t kBuiltCount;

}  // namespace catalogue::data
