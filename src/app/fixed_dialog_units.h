// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Dialog units in pixels for the hosts that have no real dialog font to measure: the headless
// host and the browser. Base units are a quarter of the template font's average character
// width and an eighth of its height, fixed so that the bars and pictures have the same sizes on
// every machine and in both hosts (the browser's pixels are compared with the headless
// host's). The dialog font gives the thermometer's 64 x 520 surface exactly.
#pragma once

#include "app/resource_tables.h"

struct CFixedDialogUnits {
  int x;
  int y;

  static CFixedDialogUnits For(const DialogTemplate& t) {
    if (t.font == "Arial Black") return {9, 19};
    return {6, 13};
  }
  int X(int du) const { return du * x / 4; }
  int Y(int du) const { return du * y / 8; }
};
