// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/png.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Larger images are refused on reading rather than exhausting memory.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

// `error` is optional; a null pointer means the caller wants no message.
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

// Unpacks each 0xAARRGGBB pixel into R, G, B and optionally A bytes, rows top to bottom, as
// libpng's simplified API expects.
std::vector<unsigned char> EncodePng(const CBitmap& bitmap, bool alpha) {
  if (bitmap.Empty()) return {};
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  const int channels = alpha ? 4 : 3;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * channels);
  unsigned char* out = rgb.data();
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      *out++ = static_cast<unsigned char>(p >> 16);
      *out++ = static_cast<unsigned char>(p >> 8);
      *out++ = static_cast<unsigned char>(p);
      // Bitmaps made by Create have 0xFF in this byte, so they come out opaque.
      if (alpha) *out++ = static_cast<unsigned char>(p >> 24);
    }
  }

  png_image image;
  // The simplified API requires a zeroed png_image with only its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call, with no buffer, asks libpng for the size. The second writes into a buffer of
  // that size, and the resize trims to the bytes actually used.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::vector<unsigned char> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  png.resize(size);
  return png;
}

bool DecodePng(const std::vector<unsigned char>& data, CBitmap* bitmap, std::string* error) {
  // A null bitmap fails without setting `error`.
  if (!bitmap) return false;
  // Reset before any check, so every failure leaves the bitmap empty.
  bitmap->Reset();
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // An empty buffer is refused before libpng is called.
  if (data.empty() || !png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    SetError(error, std::string("not a PNG: ") + (data.empty() ? "no data" : image.message));
    png_image_free(&image);
    return false;
  }
  // At most 2^28 pixels; the side checks also keep the later casts to int valid.
  if (static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels ||
      image.width > 0x7FFFFFFF || image.height > 0x7FFFFFFF) {
    SetError(error, "PNG too large");
    png_image_free(&image);
    return false;
  }
  // Asking for 8-bit RGBA makes libpng convert any input kind, such as palette, grey or 16-bit.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    SetError(error, std::string("cannot read PNG: ") + image.message);
    png_image_free(&image);
    return false;
  }
  const int w = static_cast<int>(image.width);
  const int h = static_cast<int>(image.height);
  png_image_free(&image);
  bitmap->Create(w, h);
  const unsigned char* in = rgba.data();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = bitmap->Row(y);
    for (int x = 0; x < w; ++x, in += 4) {
      // RGBA bytes are repacked into 0xAARRGGBB; the colours are not premultiplied.
      row[x] = (static_cast<std::uint32_t>(in[3]) << 24) |
               (static_cast<std::uint32_t>(in[0]) << 16) |
               (static_cast<std::uint32_t>(in[1]) << 8) | in[2];
    }
  }
  return true;
}

bool ReadPng(const std::string& path, CBitmap* bitmap, std::string* error) {
  // Reset up front, so a failed open also leaves the bitmap empty.
  if (bitmap) bitmap->Reset();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    SetError(error, "cannot open " + path + ": " + std::strerror(errno));
    return false;
  }
  std::vector<unsigned char> data;
  unsigned char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    data.insert(data.end(), buffer, buffer + n);
  }
  // ferror distinguishes a read failure from reaching end of file.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    SetError(error, "cannot read " + path);
    return false;
  }
  return DecodePng(data, bitmap, error);
}
