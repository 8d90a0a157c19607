// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The graph of counts over time: every series of the recorder as a line in its own colour
// against simulated time, the counts on the left axis, the temperature (1 to 120) in grey
// against the right axis, a legend of names along the top. It paints on any surface: the
// graph panel, the copy for the clipboard (raster and SVG) and the command line's render.
#pragma once

#include "gfx/gdi.h"

class CSeriesRecorder;

struct CGraphStyle {
  // Dark lines on white, as the scene's own reverse contrast: for print and bright rooms.
  bool reverseContrast = false;
  // Surface pixels per layout pixel (2 on a high-density screen): text, lines and margins
  // grow with it, so the graph reads the same at any density.
  int scale = 1;
};

void PaintSeriesGraph(CDC& dc, const CSeriesRecorder& recorder, const CGraphStyle& style = {});

// The smallest of 1, 2, 5, 10, 20, 50, ... that is at least `v` (1 for anything up to 1).
double NiceCeiling(double v);

// The top of the count axis for counts up to `v`: at least 5, and five times a whole, round
// number (5, 10, 15, 20, 25, 30, 40, 50, ...), so that every line of its grid is a whole count.
double CountCeiling(double v);
