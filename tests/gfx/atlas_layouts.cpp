// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Prints how the text engine lays out each text of a list in every font of the browser's
// atlas: each glyph's face slot, index, place and ink. Built twice, over the native engine and
// over the browser's engine with an atlas generated from the same list; the two printouts must
// be the same. Besides the list's texts, each is also laid out with a number after it and
// after a Latin word, as a caption composed at run time would be, and the Latin-1 characters.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/text.h"
#include "gfx/web/glyph_atlas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: atlas_layouts TEXTS.txt\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    texts.push_back(line);
    texts.push_back(line + " 12");
    texts.push_back("Na+ " + line + " (+1)");
  }
  std::string latin;
  for (char32_t c = 0x20; c <= 0xFF; ++c) {
    if (!glyph_atlas::InAtlas(c)) continue;
    if (c < 0x80) {
      latin += static_cast<char>(c);
    } else {
      latin += static_cast<char>(0xC0 | (c >> 6));
      latin += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  texts.push_back(latin);
  for (const auto& font : glyph_atlas::kFonts) {
    CTextEngine::Face* face =
        CTextEngine::Global().Find(CFont(font.height, font.bold ? FW_BOLD : FW_NORMAL, font.face));
    if (!face) return 1;
    for (const std::string& text : texts) {
      const CTextEngine::Line laid = face->Layout(CTextEngine::Decode(text));
      std::printf("%d%s %s: %ld", font.height, font.bold ? "b" : "", text.c_str(), laid.advance);
      for (const CTextEngine::Placed& p : laid.glyphs) {
        unsigned hash = 0;
        for (std::uint8_t ink : p.glyph->ink) hash = hash * 31 + ink;
        std::printf(" [%d:%u %ld,%ld %dx%d%+d%+d %08x]", p.slot, p.index, p.x, p.y, p.glyph->width,
                    p.glyph->height, p.glyph->left, p.glyph->top, hash);
      }
      std::printf("\n");
    }
  }
  return 0;
}
