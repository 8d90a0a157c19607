// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/scaled_dc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

CScaledDC::CScaledDC(CBitmap& device, double scale)
    : device_(device), scale_(scale > 0 ? scale : 1.0) {}

int CScaledDC::DeviceLength(int length, double scale) {
  return static_cast<int>(std::lround(length * scale));
}

int CScaledDC::D(long long v) const {
  const double d = std::round(static_cast<double>(v) * scale_);
  return static_cast<int>(std::clamp(d, -1e9, 1e9));
}

int CScaledDC::Width() const {
  return static_cast<int>(std::lround(device_.Width() / scale_));
}

int CScaledDC::Height() const {
  return static_cast<int>(std::lround(device_.Height() / scale_));
}

void CScaledDC::SelectDevicePen() {
  const CPen* pen = GetCurrentPen();
  if (pen->IsNull()) {
    device_.SelectObject(CPen::Null());
    return;
  }
  // A hairline stays at least one device pixel; every other width grows with the picture.
  const int width = std::max(1, static_cast<int>(std::lround(std::max(1, pen->Width()) * scale_)));
  pen_ = CPen(PS_SOLID, scale_ == 1.0 ? pen->Width() : width, pen->Colour());
  device_.SelectObject(&pen_);
}

void CScaledDC::Ellipse(int l, int t, int r, int b) {
  SelectDevicePen();
  const CBrush* brush = GetCurrentBrush();
  brush_ = brush->IsHollow() ? CBrush() : CBrush(brush->Colour());
  device_.SelectObject(&brush_);
  device_.Ellipse(D(l), D(t), D(r), D(b));
}

void CScaledDC::SetPixelV(int x, int y, COLORREF colour) {
  const COLORREF bk = device_.GetBkColor();
  device_.FillSolidRect(D(x), D(y), D(x + 1LL) - D(x), D(y + 1LL) - D(y), colour);
  device_.SetBkColor(bk);
}

COLORREF CScaledDC::GetPixel(int x, int y) const {
  return device_.GetPixel(D(x), D(y));
}

const CBitmap* CScaledDC::Pixels() const {
  return scale_ == 1.0 ? &device_.Bitmap() : nullptr;
}

void CScaledDC::DoFillRect(int x, int y, int cx, int cy, COLORREF colour) {
  const long long l = x;
  const long long t = y;
  device_.FillSolidRect(D(l), D(t), D(l + cx) - D(l), D(t + cy) - D(t), colour);
}

void CScaledDC::DoLine(int x0, int y0, int x1, int y1) {
  SelectDevicePen();
  const CPen* pen = GetCurrentPen();
  if (scale_ == 1.0) {
    device_.MoveTo(x0, y0);
    device_.LineTo(x1, y1);
    return;
  }
  if (pen->Width() <= 1 && (x0 == x1 || y0 == y1)) {
    // A hairline along a row or a column covers the pixels from its first point up to, not
    // including, its last: the same pixels, each a block of device pixels.
    const long long l = x0 == x1 ? x0 : std::min(x0, x1) + (x1 < x0 ? 1LL : 0LL);
    const long long r = x0 == x1 ? x0 + 1LL : std::max(x0, x1) + (x1 < x0 ? 1LL : 0LL);
    const long long t = y0 == y1 ? y0 : std::min(y0, y1) + (y1 < y0 ? 1LL : 0LL);
    const long long b = y0 == y1 ? y0 + 1LL : std::max(y0, y1) + (y1 < y0 ? 1LL : 0LL);
    if (l == r || t == b) return;
    const COLORREF bk = device_.GetBkColor();
    device_.FillSolidRect(D(l), D(t), D(r) - D(l), D(b) - D(t), pen->Colour());
    device_.SetBkColor(bk);
    return;
  }
  // Through the device position of the pixel centres: a pen of odd device width runs
  // through device pixel centres, an even one through their corners.
  const int width = pen_.Width();
  const double shift = width % 2 == 1 ? 0.5 : 0.0;
  auto at = [&](int v) { return static_cast<int>(std::lround((v + 0.5) * scale_ - shift)); };
  device_.MoveTo(at(x0), at(y0));
  device_.LineTo(at(x1), at(y1));
}

void CScaledDC::DoText(int x, int y, std::string_view line) {
  const CFont* font = &TextFont();
  font_ = CFont(std::max(1, static_cast<int>(std::lround(font->Height() * scale_))), font->Weight(),
                font->Face());
  device_.SelectObject(&font_);
  device_.SetTextColor(GetTextColor());
  RECT clip{0, 0, device_.Width(), device_.Height()};
  if (const RECT* c = TextClip()) clip = RECT{D(c->left), D(c->top), D(c->right), D(c->bottom)};
  device_.TextOutClipped(D(x), D(y), line, clip);
}

void CScaledDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) {
  if (w <= 0 || h <= 0) return;
  const double srcScale = src.Scale();
  const CDC* from = &src;
  if (const auto* scaled = dynamic_cast<const CScaledDC*>(&src)) from = &scaled->device_;
  const CBitmap* source = from->Pixels();
  if (!source) return;
  const int dx = D(x);
  const int dy = D(y);
  const int dw = D(static_cast<long long>(x) + w) - dx;
  const int dh = D(static_cast<long long>(y) + h) - dy;
  if (srcScale == scale_) {
    // The same density: the device pixels as they are.
    device_.BitBlt(dx, dy, dw, dh, *from, D(sx), D(sy), rop);
    return;
  }
  // Another density: each device pixel from the source pixel under its centre; where that
  // lies outside the source the device keeps its own pixel.
  const CBitmap& mine = device_.Bitmap();
  CBitmap copy(dw, dh);
  for (int j = 0; j < dh; ++j) {
    const int py = static_cast<int>(std::floor(sy * srcScale + (j + 0.5) * srcScale / scale_));
    for (int i = 0; i < dw; ++i) {
      const int px = static_cast<int>(std::floor(sx * srcScale + (i + 0.5) * srcScale / scale_));
      COLORREF c = source->At(px, py);
      if (c == CLR_INVALID) c = mine.At(dx + i, dy + j);
      copy.Row(j)[i] = CBitmap::ToPixel(c == CLR_INVALID ? 0 : c);
    }
  }
  const CRasterDC block(copy);
  device_.BitBlt(dx, dy, dw, dh, block, 0, 0, rop);
}
