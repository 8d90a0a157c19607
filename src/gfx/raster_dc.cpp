// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/raster_dc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "gfx/text.h"

namespace {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;

// The pixels of the ellipse with box [l, l + w) x [t, t + h), row by row.
//
// A pixel belongs to it when its centre lies in the ellipse whose semi-axes reach 3/8 of a
// pixel beyond the outermost pixel centres (so a 3 x 3 box gives a plus and a 2 x 2 box all
// four pixels); every row of the box keeps at least its central pixel (two for an even
// width) and the middle row (two for an even height) spans the full width, so the shape
// always touches all four sides of its box however thin it is. Rows are symmetric about the
// centre by construction. All tests are on integers in units of 1/8 pixel.
class CEllipseRows {
 public:
  CEllipseRows(i64 l, i64 t, i64 w, i64 h) : l_(l), t_(t), w_(w), h_(h) {}

  bool Empty() const { return w_ <= 0 || h_ <= 0; }
  i64 Top() const { return t_; }
  i64 Bottom() const { return t_ + h_; }

  // Columns [*x0, *x1] of row y; false if the row has none.
  bool Row(i64 y, i64* x0, i64* x1) const {
    if (Empty() || y < t_ || y >= t_ + h_) return false;
    const i64 k = y - t_;
    const i64 nMax = (w_ - 1) / 2;  // pixels beside the central one (or pair)
    const bool middle = (h_ % 2 == 1) ? k == (h_ - 1) / 2 : (k == h_ / 2 - 1 || k == h_ / 2);
    i64 n = nMax;
    if (!middle) n = std::clamp<i64>(Half(8 * k + 4 - 4 * h_), 0, nMax);
    if (w_ % 2 == 1) {
      const i64 c = l_ + (w_ - 1) / 2;
      *x0 = c - n;
      *x1 = c + n;
    } else {
      const i64 c = l_ + w_ / 2 - 1;
      *x0 = c - n;
      *x1 = c + 1 + n;
    }
    return true;
  }

 private:
  // The largest n whose pixel offset 8n + c (c = 0 for an odd width, 4 for an even one) is
  // inside at the row offset oy; -1 if none is.
  i64 Half(i64 oy) const {
    const i64 a = 4 * w_ - 1;
    const i64 b = 4 * h_ - 1;
    const i64 c = (w_ % 2 == 1) ? 0 : 4;
    const i64 nMax = (w_ - 1) / 2;
    // Exact in 64 bits up to 8192-pixel boxes; beyond that only far-off geometry is at
    // stake and long double is close enough.
    if (w_ <= 8192 && h_ <= 8192) {
      const i64 rhs = a * a * (b * b - oy * oy);
      auto inside = [&](i64 n) { return (8 * n + c) * (8 * n + c) * b * b <= rhs; };
      const double s = a * std::sqrt(static_cast<double>(b * b - oy * oy)) / b;
      i64 n =
          static_cast<i64>(std::clamp(std::floor((s - c) / 8), -1.0, static_cast<double>(nMax)));
      while (n < nMax && inside(n + 1)) ++n;
      while (n >= 0 && !inside(n)) --n;
      return n;
    }
    const long double la = static_cast<long double>(a);
    const long double lb = static_cast<long double>(b);
    const long double loy = static_cast<long double>(oy);
    const long double rhs = la * la * (lb * lb - loy * loy);
    auto inside = [&](i64 n) {
      const long double ox = static_cast<long double>(8 * n + c);
      return ox * ox * lb * lb <= rhs;
    };
    const long double s = std::sqrt(std::max<long double>(rhs, 0)) / lb;
    i64 n = static_cast<i64>(std::clamp<long double>(std::floor((s - c) / 8), -1, nMax));
    while (n < nMax && inside(n + 1)) ++n;
    while (n >= 0 && !inside(n)) --n;
    return n;
  }

  i64 l_;
  i64 t_;
  i64 w_;
  i64 h_;
};

}  // namespace

CRasterDC::CRasterDC(int width, int height, COLORREF fill) : own_(width, height, fill) {}

CRasterDC::CRasterDC(CBitmap& bitmap) : target_(&bitmap) {}

CBitmap* CRasterDC::SelectBitmap(CBitmap* bitmap) {
  CBitmap* old = target_ == &own_ ? nullptr : target_;
  target_ = bitmap ? bitmap : &own_;
  return old;
}

void CRasterDC::Span(long long y, long long x0, long long x1, std::uint32_t pixel) {
  if (y < 0 || y >= Height()) return;
  x0 = std::max<long long>(x0, 0);
  x1 = std::min<long long>(x1, static_cast<long long>(Width()) - 1);
  if (x1 < x0) return;
  std::uint32_t* row = target_->Row(static_cast<int>(y));
  std::fill(row + x0, row + x1 + 1, pixel);
}

void CRasterDC::DoFillRect(int x, int y, int cx, int cy, COLORREF colour) {
  if (cx <= 0 || cy <= 0) return;
  const i64 y0 = std::max<i64>(y, 0);
  const i64 y1 = std::min<i64>(static_cast<i64>(y) + cy, Height());
  const std::uint32_t pixel = CBitmap::ToPixel(colour);
  for (i64 row = y0; row < y1; ++row) {
    Span(row, x, static_cast<i64>(x) + cx - 1, pixel);
  }
}

void CRasterDC::SetPixelV(int x, int y, COLORREF colour) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  target_->Row(y)[x] = CBitmap::ToPixel(colour);
}

void CRasterDC::Ellipse(int l, int t, int r, int b) {
  const CPen* pen = GetCurrentPen();
  const CBrush* brush = GetCurrentBrush();
  const bool outline = !pen->IsNull();
  const bool fill = !brush->IsHollow();
  const i64 w = static_cast<i64>(r) - l;
  const i64 h = static_cast<i64>(b) - t;
  if ((!outline && !fill) || w <= 0 || h <= 0 || Empty()) return;
  const std::uint32_t penPixel = CBitmap::ToPixel(pen->Colour());
  const std::uint32_t brushPixel = CBitmap::ToPixel(brush->Colour());
  const i64 height = Height();

  if (!outline) {
    const CEllipseRows shape(l, t, w, h);
    for (i64 y = std::max<i64>(t, 0); y < std::min<i64>(shape.Bottom(), height); ++y) {
      i64 x0;
      i64 x1;
      if (shape.Row(y, &x0, &x1)) Span(y, x0, x1, brushPixel);
    }
    return;
  }

  const int penWidth = PenWidth();
  if (penWidth == 1) {
    // The outline is the shape's own edge: each pixel of it with a 4-neighbour outside.
    // Rows are computed once each: the row above and the current one roll down.
    const CEllipseRows shape(l, t, w, h);
    const i64 yStart = std::max<i64>(t, 0);
    i64 a0 = 0;
    i64 a1 = 0;
    i64 x0 = 0;
    i64 x1 = 0;
    bool above = shape.Row(yStart - 1, &a0, &a1);
    bool here = shape.Row(yStart, &x0, &x1);
    for (i64 y = yStart; y < std::min<i64>(shape.Bottom(), height); ++y) {
      i64 b0 = 0;
      i64 b1 = 0;
      const bool below = shape.Row(y + 1, &b0, &b1);
      const i64 c0 = x0;
      const i64 c1 = x1;
      const bool current = here;
      const bool hasAbove = above;
      const i64 u0 = a0;
      const i64 u1 = a1;
      above = here;
      a0 = x0;
      a1 = x1;
      here = below;
      x0 = b0;
      x1 = b1;
      if (!current) continue;
      i64 in0 = c0 + 1;
      i64 in1 = c1 - 1;
      if (hasAbove && below) {
        in0 = std::max({in0, u0, b0});
        in1 = std::min({in1, u1, b1});
      } else {
        in1 = in0 - 1;
      }
      if (in0 > in1) {
        Span(y, c0, c1, penPixel);
        continue;
      }
      if (fill) Span(y, in0, in1, brushPixel);
      Span(y, c0, in0 - 1, penPixel);
      Span(y, in1 + 1, c1, penPixel);
    }
    return;
  }

  // A wide pen is centred on the box's edge: it reaches penWidth / 2 beyond it, and the
  // fill starts where the pen ends inside.
  const i64 e = penWidth / 2;
  const CEllipseRows outer(l - e, t - e, w + 2 * e, h + 2 * e);
  const CEllipseRows inner(l - e + penWidth, t - e + penWidth, w + 2 * e - 2 * penWidth,
                           h + 2 * e - 2 * penWidth);
  for (i64 y = std::max<i64>(outer.Top(), 0); y < std::min<i64>(outer.Bottom(), height); ++y) {
    i64 x0;
    i64 x1;
    if (!outer.Row(y, &x0, &x1)) continue;
    i64 in0;
    i64 in1;
    if (!inner.Row(y, &in0, &in1)) {
      Span(y, x0, x1, penPixel);
      continue;
    }
    if (fill) Span(y, in0, in1, brushPixel);
    Span(y, x0, in0 - 1, penPixel);
    Span(y, in1 + 1, x1, penPixel);
  }
}

void CRasterDC::DoLine(int x0, int y0, int x1, int y1) {
  const CPen* pen = GetCurrentPen();
  const std::uint32_t pixel = CBitmap::ToPixel(pen->Colour());
  if (Empty()) return;
  const int width = PenWidth();
  if (width <= 1) {
    ThinLine(x0, y0, x1, y1, pixel);
  } else {
    WideLine(x0, y0, x1, y1, width, pixel);
  }
}

int CRasterDC::PenWidth() const {
  return std::max({1, GetCurrentPen()->Width(), minPenWidth_});
}

void CRasterDC::ThinLine(int x0, int y0, int x1, int y1, std::uint32_t pixel) {
  const i64 dx = static_cast<i64>(x1) - x0;
  const i64 dy = static_cast<i64>(y1) - y0;
  const i64 adx = std::abs(dx);
  const i64 ady = std::abs(dy);
  if (adx == 0 && ady == 0) return;
  // Step along the major axis one pixel at a time; the minor offset at step i is
  // i * minor / major rounded to nearest, halves towards the start. Steps 0 .. major - 1:
  // the end point itself is not painted.
  const bool xMajor = adx >= ady;
  const i64 major = xMajor ? adx : ady;
  const i64 minor = xMajor ? ady : adx;
  const i64 major0 = xMajor ? x0 : y0;
  const i64 minor0 = xMajor ? y0 : x0;
  const i64 majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const i64 minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 majorLimit = xMajor ? Width() : Height();
  const i64 minorLimit = xMajor ? Height() : Width();

  // Only the steps whose major coordinate is on the surface.
  i64 lo = majorStep > 0 ? -major0 : major0 - majorLimit + 1;
  i64 hi = majorStep > 0 ? majorLimit - major0 : major0 + 1;
  lo = std::max<i64>(lo, 0);
  hi = std::min<i64>(hi, major);
  if (lo >= hi) return;

  // minor offset = floor((2 i minor + major - 1) / (2 major)), kept as quotient and remainder.
  const i64 den = 2 * major;
  const i128 num = static_cast<i128>(2) * lo * minor + major - 1;
  i64 m = static_cast<i64>(num / den);
  i64 rem = static_cast<i64>(num % den);
  for (i64 i = lo; i < hi; ++i) {
    const i64 a = major0 + majorStep * i;
    const i64 b = minor0 + minorStep * m;
    if (b >= 0 && b < minorLimit) {
      if (xMajor) {
        target_->Row(static_cast<int>(b))[a] = pixel;
      } else {
        target_->Row(static_cast<int>(a))[b] = pixel;
      }
    }
    rem += 2 * minor;
    if (rem >= den) {
      rem -= den;
      ++m;
    }
  }
}

void CRasterDC::WideLine(int x0, int y0, int x1, int y1, int width, std::uint32_t pixel) {
  // The pen's trace with round ends: every pixel whose centre is within width / 2 of the
  // segment. The segment runs through pixel centres for an odd width and through pixel
  // corners for an even one, so the trace is centred on the line either way.
  const double c = (width % 2 == 1) ? 0.5 : 0.0;
  const double px0 = x0 + c;
  const double py0 = y0 + c;
  const double ddx = static_cast<double>(x1) - x0;
  const double ddy = static_cast<double>(y1) - y0;
  const double radius = width / 2.0;
  const double len2 = ddx * ddx + ddy * ddy;
  const double len = std::sqrt(len2);
  constexpr double kEps = 1e-9;

  const double top = std::min(py0, py0 + ddy) - radius;
  const double bottom = std::max(py0, py0 + ddy) + radius;
  const i64 yStart = std::max<i64>(0, static_cast<i64>(std::max(std::floor(top) - 1, -1.0)));
  const i64 yEnd =
      std::min<i64>(Height() - 1, static_cast<i64>(std::min(std::ceil(bottom) + 1, 4e18)));
  for (i64 y = yStart; y <= yEnd; ++y) {
    const double yc = static_cast<double>(y) + 0.5;
    double lo = 1e300;
    double hi = -1e300;
    auto add = [&](double a, double b) {
      if (a > b) std::swap(a, b);
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    };
    // The round ends.
    for (int end = 0; end < 2; ++end) {
      const double ex = end == 0 ? px0 : px0 + ddx;
      const double d = yc - (end == 0 ? py0 : py0 + ddy);
      if (std::abs(d) <= radius) {
        const double half = std::sqrt(radius * radius - d * d);
        add(ex - half, ex + half);
      }
    }
    // The band between them.
    if (len2 > 0) {
      const double v = yc - py0;
      double bandLo = -1e300;
      double bandHi = 1e300;
      bool any = true;
      // Across the line: |ddx * v - ddy * (x - px0)| <= radius * len.
      if (ddy == 0) {
        any = std::abs(ddx * v) <= radius * len;
      } else {
        double a = px0 + (ddx * v - radius * len) / ddy;
        double b = px0 + (ddx * v + radius * len) / ddy;
        if (a > b) std::swap(a, b);
        bandLo = a;
        bandHi = b;
      }
      // Along the line: 0 <= ddx * (x - px0) + ddy * v <= len2.
      if (ddx == 0) {
        const double along = ddy * v;
        any = any && along >= 0 && along <= len2;
      } else {
        double a = px0 + (0 - ddy * v) / ddx;
        double b = px0 + (len2 - ddy * v) / ddx;
        if (a > b) std::swap(a, b);
        bandLo = std::max(bandLo, a);
        bandHi = std::min(bandHi, b);
      }
      if (any && bandLo <= bandHi) add(bandLo, bandHi);
    }
    if (lo > hi) continue;
    const double first = std::ceil(lo - 0.5 - kEps);
    const double last = std::floor(hi - 0.5 + kEps);
    if (last < 0 || first >= Width()) continue;
    Span(y, static_cast<i64>(std::max(first, -1.0)),
         static_cast<i64>(std::min(last, static_cast<double>(Width()))), pixel);
  }
}

void CRasterDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) {
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return;
  const CBitmap* source = src.Pixels();
  if (!source || !ClipBlit(x, y, w, h, *source, sx, sy)) return;

  // A transfer within one bitmap reads from a copy when the two areas overlap.
  CBitmap copy;
  if (source == target_ && x < sx + w && sx < x + w && y < sy + h && sy < y + h) {
    copy.Create(w, h);
    for (int j = 0; j < h; ++j) {
      std::copy_n(source->Row(sy + j) + sx, w, copy.Row(j));
    }
    source = &copy;
    sx = 0;
    sy = 0;
  }

  for (int j = 0; j < h; ++j) {
    std::uint32_t* d = target_->Row(y + j) + x;
    const std::uint32_t* s = source->Row(sy + j) + sx;
    switch (rop) {
      case SRCCOPY:
        std::copy_n(s, w, d);
        break;
      case SRCAND:
        for (int i = 0; i < w; ++i) d[i] &= s[i];
        break;
      case SRCPAINT:
        for (int i = 0; i < w; ++i) d[i] |= s[i];
        break;
    }
  }
}

void CRasterDC::DoText(int x, int y, std::string_view line) {
  CTextEngine::Face* face = CTextEngine::Global().Find(TextFont());
  if (!face || Empty()) return;
  i64 clipL = 0;
  i64 clipT = 0;
  i64 clipR = Width();
  i64 clipB = Height();
  if (const RECT* clip = TextClip()) {
    clipL = std::max<i64>(clipL, clip->left);
    clipT = std::max<i64>(clipT, clip->top);
    clipR = std::min<i64>(clipR, clip->right);
    clipB = std::min<i64>(clipB, clip->bottom);
  }
  if (clipL >= clipR || clipT >= clipB) return;
  const std::uint32_t pixel = CBitmap::ToPixel(GetTextColor());
  const i64 baseline = static_cast<i64>(y) + face->Ascent();
  // Glyphs in visual order; a shaped glyph's place is rounded to the nearest pixel.
  for (const CTextEngine::Placed& p : face->Layout(CTextEngine::Decode(line)).glyphs) {
    const CTextEngine::Glyph& g = *p.glyph;
    const i64 gx = x + ((p.x + 32) >> 6) + g.left;
    const i64 gy = baseline - ((p.y + 32) >> 6) - g.top;
    const i64 i0 = std::max<i64>(0, clipL - gx);
    const i64 i1 = std::min<i64>(g.width, clipR - gx);
    const i64 j0 = std::max<i64>(0, clipT - gy);
    const i64 j1 = std::min<i64>(g.height, clipB - gy);
    for (i64 j = j0; j < j1; ++j) {
      const std::uint8_t* ink = g.ink.data() + j * g.width;
      std::uint32_t* row = target_->Row(static_cast<int>(gy + j));
      for (i64 i = i0; i < i1; ++i) {
        if (ink[i]) row[gx + i] = pixel;
      }
    }
  }
}
