// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Writing a PNG file, whichever encoder the build has.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/png.h"

bool WritePng(const CBitmap& bitmap, const std::string& path, std::string* error) {
  // Stores the message when one is wanted and returns false, so each check ends in one line.
  const auto fail = [error](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  if (bitmap.Empty()) return fail("cannot write an empty picture to " + path);
  // Encoded without alpha, so the file is always opaque RGB.
  const std::vector<unsigned char> png = EncodePng(bitmap);
  if (png.empty()) return fail("cannot encode the picture as PNG");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail("cannot open " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Saved right after fwrite because fclose may change errno; if only the close failed, the
  // close's errno is reported instead.
  const int writeErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    return fail("cannot write " + path + ": " + std::strerror(written ? errno : writeErrno));
  }
  return true;
}
