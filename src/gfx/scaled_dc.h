// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CScaledDC: a picture laid out in pixels (the thermometer, the counters, the close-ups),
// drawn at a screen's finer density. The program draws in its own pixels; each lands on
// `scale` device pixels of the bitmap behind, where lines, discs and letters are drawn anew
// at that size rather than enlarged, so they stay sharp. At scale 1 it draws exactly what a
// CRasterDC over the same bitmap draws.
#pragma once

#include <memory>

#include "gfx/raster_dc.h"

class CScaledDC : public CDC {
 public:
  // Draws into `device`, which must outlive the surface, with `scale` device pixels to each
  // pixel of the picture.
  CScaledDC(CBitmap& device, double scale);

  // The device bitmap for a picture of width x height pixels at `scale`.
  static int DeviceLength(int length, double scale);

  double Scale() const override { return scale_; }
  CDC& Device() override { return device_; }

  // The picture's size: the device size in pixels of the picture.
  int Width() const override;
  int Height() const override;

  void Ellipse(int l, int t, int r, int b) override;
  void SetPixelV(int x, int y, COLORREF colour) override;
  // The colour at the device pixel holding the pixel's top-left corner.
  COLORREF GetPixel(int x, int y) const override;
  // From a surface of the same scale (or a plain one at scale 1) the device pixels are
  // copied as they are; from any other, each device pixel takes the nearest source pixel.
  void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) override;
  // The device pixels, one to one, only where they are the picture's own (scale 1).
  const CBitmap* Pixels() const override;

 protected:
  void DoFillRect(int x, int y, int cx, int cy, COLORREF colour) override;
  void DoLine(int x0, int y0, int x1, int y1) override;
  void DoText(int x, int y, std::string_view line) override;

 private:
  // A picture coordinate on the device: the device pixel edge at that pixel edge.
  int D(long long v) const;
  // The selected pen at device width: selected on the device, kept alive here.
  void SelectDevicePen();

  CRasterDC device_;
  double scale_;
  CPen pen_;
  CBrush brush_;
  CFont font_;
};
