// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Small pieces of placement that the simulations with molecules share. A molecule's first atom
// is drawn inside the walls and the others are set around it, so near a wall some would start
// beyond it. These bring them inside without drawing another random number, so every other
// molecule of the run starts where it always did.
#pragma once

#include <algorithm>
#include <cstddef>

#include "framework/kinetics.h"

// A diatomic molecule's second atom that lies beyond a wall is mirrored across the first atom
// on that axis: the bond keeps its length and the first atom its place.
inline void MirrorInsideWalls(const CAtom& first, CAtom& second, double lo = kinetics::kWallLo,
                              double hi = kinetics::kWallHi) {
  if (second.x < lo || second.x > hi) second.x = 2 * first.x - second.x;
  if (second.y < lo || second.y > hi) second.y = 2 * first.y - second.y;
}

// Moves the molecule atoms[begin..end) as a whole, on each axis just far enough that every
// atom lies between the walls; its shape is kept. (A molecule is far smaller than the box.)
inline void MoveInsideWalls(kinetics::AtomList& atoms, std::size_t begin, std::size_t end,
                            double lo = kinetics::kWallLo, double hi = kinetics::kWallHi) {
  if (end <= begin) return;
  double minX = atoms[begin]->x;
  double maxX = minX;
  double minY = atoms[begin]->y;
  double maxY = minY;
  for (std::size_t i = begin + 1; i < end; ++i) {
    minX = std::min(minX, atoms[i]->x);
    maxX = std::max(maxX, atoms[i]->x);
    minY = std::min(minY, atoms[i]->y);
    maxY = std::max(maxY, atoms[i]->y);
  }
  const auto shift = [lo, hi](double least, double most) {
    if (least < lo) return lo - least;
    if (most > hi) return hi - most;
    return 0.0;
  };
  const double dx = shift(minX, maxX);
  const double dy = shift(minY, maxY);
  if (dx == 0.0 && dy == 0.0) return;
  for (std::size_t i = begin; i < end; ++i) {
    atoms[i]->x += dx;
    atoms[i]->y += dy;
  }
}
