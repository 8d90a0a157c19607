// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// One particle: position in the unit box (y grows downwards), velocity per sub-step,
// acceleration scratch and a kind whose meaning each simulation gives.
#pragma once

#include "base/rand.h"

class CAtom {
 public:
  // Draws two random values, vx first, so each velocity component is uniform in +-0.00005.
  explicit CAtom(int kind) : type(kind) {
    vx = RandomVelocity();
    vy = RandomVelocity();
  }

  // One velocity component of a new particle: one rand() value, uniform in +-0.00005.
  static double RandomVelocity() { return (Rand() / 32767.0 - 0.5) / 10000.0; }

  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  double ax = 0.0;
  double ay = 0.0;
  int type = 0;
};
