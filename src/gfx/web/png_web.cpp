// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// PNG data in the browser build, where there is no libpng or zlib: the pixels go into stored
// (uncompressed) deflate blocks. The page compresses what it puts on the clipboard itself, so
// these files are only the SVG's embedded pictures and a test driver's output.
#include <algorithm>
#include <cstdint>

#include "gfx/png.h"

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::uint32_t Crc(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
  static std::uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    made = true;
  }
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

void Chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<unsigned char> EncodePng(const CBitmap& bitmap, bool alpha) {
  if (bitmap.Empty()) return {};
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  const int channels = alpha ? 4 : 3;
  // Each row: filter type 0, then the pixels.
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<std::size_t>(h) * (1 + static_cast<std::size_t>(w) * channels));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    const std::uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      raw.push_back(static_cast<unsigned char>(p >> 16));
      raw.push_back(static_cast<unsigned char>(p >> 8));
      raw.push_back(static_cast<unsigned char>(p));
      if (alpha) raw.push_back(static_cast<unsigned char>(p >> 24));
    }
  }

  std::vector<unsigned char> z = {0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<unsigned char>(n));
    z.push_back(static_cast<unsigned char>(n >> 8));
    z.push_back(static_cast<unsigned char>(~n));
    z.push_back(static_cast<unsigned char>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  Put32(z, (b << 16) | a);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  Put32(header, static_cast<std::uint32_t>(w));
  Put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

// Reading pictures is the command-line driver's business (comparing with a reference); the
// browser program never reads one.
bool DecodePng(const std::vector<unsigned char>&, CBitmap* bitmap, std::string* error) {
  if (bitmap) bitmap->Reset();
  SetError(error, "reading PNG files is not part of the browser build");
  return false;
}

bool ReadPng(const std::string& path, CBitmap* bitmap, std::string* error) {
  if (bitmap) bitmap->Reset();
  SetError(error, "cannot read " + path + ": reading PNG files is not part of the browser build");
  return false;
}
