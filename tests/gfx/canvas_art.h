// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Pictures of small bitmaps as text, so that expected pixels read as what they draw.
#pragma once

#include <string>

#include "gfx/gdi.h"

// The colours the pictures use.
constexpr COLORREF kPaper = 0xFFFFFF;  // '.'
constexpr COLORREF kInk = 0x0000FF;    // '#' (red: pens)
constexpr COLORREF kFill = 0x00FF00;   // 'o' (green: brushes)
constexpr COLORREF kBlack = 0x000000;  // 'k'

inline std::string Art(const CBitmap& b) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      const COLORREF c = b.At(x, y);
      s += c == kPaper ? '.' : c == kInk ? '#' : c == kFill ? 'o' : c == kBlack ? 'k' : '?';
    }
    s += '\n';
  }
  return s;
}
