// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/sphere_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/raster_dc.h"

CRender::CRender() = default;
CRender::~CRender() = default;

void CRender::Build(CDC& dc, int r, COLORREF c, bool reverse) {
  (void)dc;
  // A negative radius becomes 0, giving a 1 x 1 bitmap whose only pixel fails the disc test below,
  // so nothing is drawn.
  if (r < 0) r = 0;
  size = 2 * r + 1;
  colour = c;
  radius = r;
  image.Create(size, size, 0x000000);
  mask.Create(size, size, 0xFFFFFF);
  // Fresh surfaces over the fresh bitmaps, so no surface state survives a rebuild.
  imageDc_ = std::make_unique<CRasterDC>(image);
  maskDc_ = std::make_unique<CRasterDC>(mask);

  // Light from (-2, -4, 15): left, above and mostly from the viewer; |light|^2 = 245, so
  // (246 - D) * k is the cosine between the surface normal and the light.
  const double k = 0.5 / std::sqrt(245.0);
  const int red = GetRValue(c);
  const int green = GetGValue(c);
  const int blue = GetBValue(c);
  const std::uint32_t maskInside = CBitmap::ToPixel(0x000000);
  for (int j = -r; j <= r; ++j) {
    std::uint32_t* imageRow = image.Row(j + r);
    std::uint32_t* maskRow = mask.Row(j + r);
    for (int i = -r; i <= r; ++i) {
      if (i * i + j * j >= r * r) continue;  // outside: black image, white mask already
      const double a = static_cast<double>(i) / r;
      const double b = static_cast<double>(j) / r;
      const double cz = std::sqrt(1.0 - a * a - b * b);
      // Squared distance from the unit surface point to the light; at the centre, (0, 0, 1), it is
      // 216, so t is about 0.96.
      const double d =
          (-2.0 - a) * (-2.0 - a) + (-4.0 - b) * (-4.0 - b) + (15.0 - cz) * (15.0 - cz);
      const double t = (246.0 - d) * k;
      double v;
      if (reverse) {
        const double s = 0.5 * t + 0.5;
        v = s < 0.5 ? 0.5 : (s > 1.0 ? 1.0 : s);
      } else {
        const double s = 0.8 * t + 0.2;
        v = s < 0.2 ? 0.2 : (s > 1.0 ? 1.0 : s);
      }
      // Specular spot: t^50 matters only near t = 1, so h is about 21 at the centre and reaches
      // 180 where t is 1.
      const double h = 180.0 * std::min(std::pow(t, 50.0), 1.0);
      auto shade = [&](int component) {
        const double lit = component * v;
        // Each component is the brighter of the shaded colour and the highlight; v <= 1 and h <=
        // 180 keep it within 0..255.
        return static_cast<int>(lit > h ? lit : h) & 0xFF;
      };
      imageRow[i + r] = CBitmap::ToPixel(RGB(shade(red), shade(green), shade(blue)));
      maskRow[i + r] = maskInside;
    }
  }
}

void CRender::Halve(int x, int y) {
  std::uint32_t& p = image.Row(y)[x];
  // A right shift moves each component's low bit into its neighbour, and the 0x7F byte mask drops
  // it; alpha is forced opaque.
  p = 0xFF000000u | ((p >> 1) & 0x007F7F7Fu);
}

void CRender::BuildPlus(CDC& dc, int r, COLORREF c, bool reverse) {
  Build(dc, r, c, reverse);
  r = radius;
  // For r = 20: lo 18, hi 22, q 10, giving a vertical bar over columns 18..22, rows 10..30, and
  // its transpose without the centre square, so no pixel is halved twice.
  const int lo = r - r / 10;
  const int hi = r + r / 10;
  const int q = r / 2;
  for (int x = lo; x <= hi; ++x) {
    for (int y = q; y < 2 * r - q + 1; ++y) {
      Halve(x, y);
      if (y < lo || y > hi) Halve(y, x);
    }
  }
}

void CRender::BuildMinus(CDC& dc, int r, COLORREF c, bool reverse) {
  Build(dc, r, c, reverse);
  r = radius;
  const int lo = r - r / 10;
  const int hi = r + r / 10;
  // For r = 20, m is 13: the bar covers columns 13..27 of rows 18..22.
  const int m = (2 * r) / 3;
  for (int y = lo; y <= hi; ++y) {
    for (int x = m; x <= 2 * r - m; ++x) Halve(x, y);
  }
}

void CRender::DrawAt(CDC& dc, int px, int py) const {
  if (!maskDc_) return;
  // The AND comes first: it blacks out the disc while the white corners keep the background, so
  // the OR then shows the image unmixed.
  dc.BitBlt(px - radius, py - radius, size, size, *maskDc_, 0, 0, SRCAND);
  dc.BitBlt(px - radius, py - radius, size, size, *imageDc_, 0, 0, SRCPAINT);
}
