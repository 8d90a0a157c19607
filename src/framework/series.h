// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The counts a simulation keeps, as the graph plots them over time: each series has a name, the
// colour its key or counter picture draws it in, and its value now. A simulation adds its series
// to a sink that holds them in place, so taking a sample every tick allocates nothing.
#pragma once

#include <array>

#include "gfx/gdi.h"

struct CSeriesPoint {
  const char* name = "";  // a string literal: it outlives every sample
  COLORREF colour = 0;
  double value = 0.0;
};

class CSeriesSink {
 public:
  // More series than a graph can tell apart by colour are not kept.
  static constexpr int kMax = 10;

  void Add(const char* name, COLORREF colour, double value) {
    if (count_ < kMax) points_[static_cast<std::size_t>(count_++)] = {name, colour, value};
  }
  void Clear() { count_ = 0; }
  int Count() const { return count_; }
  const CSeriesPoint& operator[](int i) const { return points_[static_cast<std::size_t>(i)]; }

 private:
  std::array<CSeriesPoint, kMax> points_{};
  int count_ = 0;
};
