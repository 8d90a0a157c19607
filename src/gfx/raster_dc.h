// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CRasterDC: a drawing surface over the pixels of a CBitmap, with the classic pixel rules:
// an ellipse with box (l, t, r, b) stays within columns l..r-1 and rows t..b-1 (a wide pen is
// centred on that outline), a thin line paints its first point and not its last, block
// transfers copy, AND or OR pixel values, and everything clips to the bitmap.
#pragma once

#include <cstdint>

#include "gfx/gdi.h"

class CRasterDC : public CDC {
 public:
  // A surface with a bitmap of its own, empty until Bitmap().Create.
  CRasterDC() = default;
  // A surface with a bitmap of its own, width x height filled with `fill`.
  CRasterDC(int width, int height, COLORREF fill = 0);
  // A surface that draws into `bitmap`, which must outlive it (or be replaced with
  // SelectBitmap first). The bitmap may be re-created while viewed.
  explicit CRasterDC(CBitmap& bitmap);

  // Draws into `bitmap` from now on (null: the surface's own bitmap again). Returns the
  // bitmap drawn into before, or null if that was the surface's own.
  CBitmap* SelectBitmap(CBitmap* bitmap);

  // The bitmap drawn into (own or viewed).
  CBitmap& Bitmap() { return *target_; }
  const CBitmap& Bitmap() const { return *target_; }

  // Lines and outlines at least this many pixels wide whatever the pen says: on a very large
  // scene a hairline is too thin to see from across a room.
  void SetMinimumPenWidth(int width) { minPenWidth_ = width; }

  int Width() const override { return target_->Width(); }
  int Height() const override { return target_->Height(); }

  void Ellipse(int l, int t, int r, int b) override;
  void SetPixelV(int x, int y, COLORREF colour) override;
  COLORREF GetPixel(int x, int y) const override { return target_->At(x, y); }
  void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) override;

  const CBitmap* Pixels() const override { return target_; }

 protected:
  void DoFillRect(int x, int y, int cx, int cy, COLORREF colour) override;
  void DoLine(int x0, int y0, int x1, int y1) override;
  void DoText(int x, int y, std::string_view line) override;

 private:
  bool Empty() const { return target_->Empty(); }
  // Pixels [x0, x1] of row y, clipped to the bitmap.
  void Span(long long y, long long x0, long long x1, std::uint32_t pixel);
  void ThinLine(int x0, int y0, int x1, int y1, std::uint32_t pixel);
  void WideLine(int x0, int y0, int x1, int y1, int width, std::uint32_t pixel);

  // The selected pen's width, widened to the minimum.
  int PenWidth() const;

  CBitmap own_;
  CBitmap* target_ = &own_;
  int minPenWidth_ = 1;
};
