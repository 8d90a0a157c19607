// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The glyph atlas of the browser build: every font the scenes and panel pictures use, rendered
// at build time by the native text engine (FreeType, two levels), so that text in the browser
// has the same pixels as on the desktop and in molarium-cli pictures.
//
// Beyond Latin-1 it holds only what the catalogues' scene texts need (those drawn by the text
// engine: the simulations' names, captions and labels, the graph's and the thermometer's
// words): their characters, and their runs shaped by HarfBuzz, each run whole and word by word
// (keyed by the run's text), so that the page needs no shaper of its own; a text composed at
// run time (a name in a caption) finds its words.
#pragma once

#include <cstdint>

namespace glyph_atlas {

// The fonts the program draws with: the overlays and scene labels (30 bold), the timers and
// counters (22 bold), the thermometer's figures (13 bold), the graph's labels (14) and a
// surface's default font (16). Then the pictures beside the scene (the thermometer, counters
// and the key's label) drawn anew on the common finer screens (1.25, 1.5, 2 and 3 device
// pixels to a pixel), and the graph's labels at 2 and 3; a density between takes the nearest.
struct FontSpec {
  const char* face;
  bool bold;
  int height;
};
inline constexpr FontSpec kFonts[] = {
    {"Arial", true, 30},  {"Arial", true, 22},  {"Arial", true, 13},  {"Arial", false, 14},
    {"Arial", false, 16}, {"Arial", true, 16},  {"Arial", true, 28},  {"Arial", true, 38},
    {"Arial", true, 20},  {"Arial", true, 33},  {"Arial", true, 45},  {"Arial", true, 26},
    {"Arial", true, 44},  {"Arial", true, 60},  {"Arial", true, 39},  {"Arial", true, 66},
    {"Arial", true, 90},  {"Arial", false, 28}, {"Arial", false, 42},
};

// Characters in every face of the atlas: printable Latin-1, every character the English texts
// draw.
inline constexpr bool InAtlas(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

struct Glyph {
  char32_t code;  // a character; for a glyph by index, its slot << 24 | glyph index
  std::int16_t left, top, width, height, advance;
  std::uint32_t inkOffset;  // first bit in kInk; width * height bits, row by row
};

// A character that a fallback face (`slot`: 1 onwards) has, with its glyph there and its
// advance shaped alone (1/64 pixel); `chosen` where that is the face that draws it. Every
// character of the catalogues' scene texts is listed, and the digits, spaces, signs and
// punctuation that a number composed into such a text brings.
struct Cover {
  char32_t code;
  std::uint8_t slot;
  bool chosen;
  std::uint32_t index;
  std::int32_t advance;
};

// A shaped glyph: slot << 24 | glyph index, and its place from the run's start (1/64 pixel).
struct Shaped {
  std::uint32_t key;
  std::int32_t x, y;
};

// A run shaped in the face of `slot`: its text (logical order) and its glyphs in visual order,
// kShaped[first] onwards.
struct Run {
  const char32_t* text;
  std::uint16_t length;
  std::uint8_t slot;
  bool rtl;
  std::uint32_t first;
  std::uint16_t count;
  std::int32_t advance;
};

struct Face {
  const char* face;  // as asked for
  bool bold;         // as asked for
  int height;        // as asked for
  int ascent;
  int descent;
  double emSize;
  const char* family;  // the family the native engine found
  bool familyBold;
  const Glyph* glyphs;  // characters, in code order
  int glyphCount;
  const Glyph* indexed;  // glyphs by slot and index, in key order
  int indexedCount;
  const Cover* covers;  // in code order
  int coverCount;
  const Run* runs;
  int runCount;
};

// Defined by the generated source.
extern const Face kFaces[];
extern const int kFaceCount;
extern const std::uint8_t kInk[];
extern const Shaped kShaped[];

}  // namespace glyph_atlas
