// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/tee_dc.h"

void CTeeDC::Sync(CDC& target) const {
  target.SelectObject(GetCurrentPen());
  target.SelectObject(GetCurrentBrush());
  target.SelectObject(GetCurrentFont());
  target.SetTextScale(TextScale());
  target.SetBkColor(GetBkColor());
  target.SetBkMode(GetBkMode());
  target.SetTextColor(GetTextColor());
}

void CTeeDC::Ellipse(int l, int t, int r, int b) {
  for (CDC* target : {&first_, &second_}) {
    Sync(*target);
    target->Ellipse(l, t, r, b);
  }
}

void CTeeDC::SetPixelV(int x, int y, COLORREF colour) {
  first_.SetPixelV(x, y, colour);
  second_.SetPixelV(x, y, colour);
}

void CTeeDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) {
  // The second surface first: should the source be this very tee, it still reads the pixels
  // from before the transfer.
  second_.BitBlt(x, y, w, h, src, sx, sy, rop);
  first_.BitBlt(x, y, w, h, src, sx, sy, rop);
}

void CTeeDC::DoFillRect(int x, int y, int cx, int cy, COLORREF colour) {
  for (CDC* target : {&first_, &second_}) {
    Sync(*target);
    target->FillSolidRect(x, y, cx, cy, colour);
  }
}

void CTeeDC::DoLine(int x0, int y0, int x1, int y1) {
  for (CDC* target : {&first_, &second_}) {
    Sync(*target);
    target->MoveTo(x0, y0);
    target->LineTo(x1, y1);
  }
}

void CTeeDC::DoText(int x, int y, std::string_view line) {
  const RECT* clip = TextClip();
  for (CDC* target : {&first_, &second_}) {
    Sync(*target);
    // The tee has filled the text's background already.
    target->SetBkMode(TRANSPARENT);
    if (clip) {
      // Within DrawText: keep the clip at the rectangle's right and bottom edges.
      target->DrawText(line, RECT{x, y, clip->right, clip->bottom}, DT_LEFT | DT_SINGLELINE);
    } else {
      target->TextOut(x, y, line);
    }
  }
}
