// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CTeeDC: one drawing, two surfaces. Everything drawn on it goes to both, each with the tee's
// pens, brushes, font and colours. Reading (GetPixel, the pixels of a block transfer source)
// comes from the first surface, which should therefore be the raster one. Used to record a
// scene as a vector picture while also rasterising the very same frame.
#pragma once

#include "gfx/gdi.h"

class CTeeDC : public CDC {
 public:
  CTeeDC(CDC& first, CDC& second) : first_(first), second_(second) {}

  int Width() const override { return first_.Width(); }
  int Height() const override { return first_.Height(); }

  void Ellipse(int l, int t, int r, int b) override;
  void SetPixelV(int x, int y, COLORREF colour) override;
  COLORREF GetPixel(int x, int y) const override { return first_.GetPixel(x, y); }
  void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) override;
  const CBitmap* Pixels() const override { return first_.Pixels(); }

 protected:
  void DoFillRect(int x, int y, int cx, int cy, COLORREF colour) override;
  void DoLine(int x0, int y0, int x1, int y1) override;
  void DoText(int x, int y, std::string_view line) override;

 private:
  // Gives `target` the tee's selections and colours.
  void Sync(CDC& target) const;

  CDC& first_;
  CDC& second_;
};
