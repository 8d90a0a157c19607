// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CSvgDC: a drawing surface that records what is drawn as an SVG document of a square size,
// our vector picture for the clipboard. Rectangles, ellipses, lines and text become vector
// elements with the same geometry as on a raster surface; block transfers from a raster
// surface become embedded PNG images, and a mask transfer (AND) directly followed by an image
// transfer (OR) onto the same place - how a sphere is drawn - becomes one PNG whose
// transparent pixels let the background through. It keeps no pixels: GetPixel answers
// CLR_INVALID and it is no source for a block transfer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "gfx/gdi.h"

class CSvgDC : public CDC {
 public:
  // A size x size picture (a negative size counts as 0).
  explicit CSvgDC(int size);
  // A width x height picture (the graph's, which is not square).
  CSvgDC(int width, int height);

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Ellipse(int l, int t, int r, int b) override;
  void SetPixelV(int x, int y, COLORREF colour) override;
  COLORREF GetPixel(int x, int y) const override;
  void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) override;

  // The document as recorded so far. Recording may go on; a later call includes it.
  std::string Finish();

 protected:
  void DoFillRect(int x, int y, int cx, int cy, COLORREF colour) override;
  void DoLine(int x0, int y0, int x1, int y1) override;
  void DoText(int x, int y, std::string_view line) override;

 private:
  // Records a mask transfer that waits for its image, if one was left waiting.
  void Flush();
  // An image of `pixels` (0xAARRGGBB, alpha honoured when `alpha`) at (x, y).
  void EmitImage(int x, int y, const CBitmap& pixels, bool alpha);
  void EmitRect(long long x, long long y, long long w, long long h, COLORREF colour);

  int width_;
  int height_;
  std::string body_;
  // A mask transfer (AND) not yet recorded: where it went and the source pixels it used.
  struct PendingMask {
    bool active = false;
    int x = 0;
    int y = 0;
    CBitmap pixels;
  } pending_;
  // Each distinct image is stored once and placed with <use> after that.
  std::unordered_map<std::string, int> imageIds_;
  int nextClipId_ = 1;
};
