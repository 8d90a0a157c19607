// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CRender: a pre-shaded sphere image of one particle kind at one radius and colour, with a
// mask that makes its corners transparent. Simulations build one per kind in PrepareImages
// and draw it at every particle in Draw.
#pragma once

#include <memory>

#include "gfx/gdi.h"

class CRasterDC;

class CRender {
 public:
  CRender();
  ~CRender();
  // The drawing surfaces refer to the bitmaps inside this object, so it stays where it was
  // made: hold CRender by value in the simulation (or in a std::array), not in a vector.
  CRender(const CRender&) = delete;
  CRender& operator=(const CRender&) = delete;

  // A sphere of radius r lit from the upper left, in `colour` (0x00BBGGRR); reverse raises
  // the shading floor for a white background. The bitmaps are (2r + 1) square; dc is the
  // surface the image will be drawn on (our bitmaps are always 32-bit, so only for symmetry
  // with the drawing code).
  void Build(CDC& dc, int r, COLORREF colour, bool reverse);
  // Build, then a darkened plus sign.
  void BuildPlus(CDC& dc, int r, COLORREF colour, bool reverse);
  // Build, then a darkened minus sign.
  void BuildMinus(CDC& dc, int r, COLORREF colour, bool reverse);
  // Draws the sphere centred on pixel (px, py): the mask ANDed in, then the image ORed in,
  // so the corners keep the background. Does nothing before the first build.
  void DrawAt(CDC& dc, int px, int py) const;

  bool Built() const { return maskDc_ != nullptr; }

  COLORREF colour = 0;
  int radius = 0;
  int size = 0;
  CBitmap mask;   // black inside the disc, white outside
  CBitmap image;  // shaded inside the disc, black outside

 private:
  // Halves each colour component of image pixel (x, y).
  void Halve(int x, int y);

  std::unique_ptr<CRasterDC> maskDc_;
  std::unique_ptr<CRasterDC> imageDc_;
};
