// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The parts of the text engine that do not depend on where the glyphs come from: decoding and
// line widths. Both the FreeType engine and the browser's glyph atlas share them.
#include <algorithm>
#include <cstdio>

#include "gfx/text.h"

// --- Decoding -------------------------------------------------------------------------------

std::u32string CTextEngine::Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      c = b & 0x1F;
      min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      c = b & 0x0F;
      min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      c = b & 0x07;
      min = 0x10000;
    }
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cont = s[i + static_cast<std::size_t>(k)];
      if ((cont & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = (c << 6) | (cont & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(c);
      i += static_cast<std::size_t>(len);
    } else {
      out.push_back(b);  // Latin-1
      ++i;
    }
  }
  return out;
}

// --- Face -----------------------------------------------------------------------------------

int CTextEngine::Face::Width(std::u32string_view text) {
  long width = 0;
  for (char32_t c : text) {
    if (IsDrawn(c)) width += GetGlyph(c).advance;
  }
  return static_cast<int>(std::clamp<long>(width, 0, 1 << 30));
}

CTextEngine& CTextEngine::Global() {
  static CTextEngine engine;
  return engine;
}

void CTextEngine::WarnNoFont(const std::string& face) {
  // Once: a missing font would otherwise be reported for every text drawn.
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "molarium: warning: %s\n", NoFontWarning(face).c_str());
}
