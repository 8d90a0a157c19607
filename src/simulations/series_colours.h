// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Colours for the graph of counts over time, where a counted thing has no single colour of its
// own on screen.
#pragma once

#include <algorithm>

#include "gfx/gdi.h"

namespace series {

// A compound drawn as atoms of two colours: the mean of the two, brightened until its
// strongest channel is full, so that its line stays visible on the graph's dark ground and
// reads as lying between the curves of what it is made from.
constexpr COLORREF CompoundColour(COLORREF a, COLORREF b) {
  const auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  const int r = channel(a, 0) + channel(b, 0);
  const int g = channel(a, 8) + channel(b, 8);
  const int bl = channel(a, 16) + channel(b, 16);
  const int top = std::max({r, g, bl, 1});
  const auto scaled = [top](int v) { return static_cast<COLORREF>(v * 255 / top); };
  return scaled(r) | scaled(g) << 8 | scaled(bl) << 16;
}

}  // namespace series
