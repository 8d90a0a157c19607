// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/text_recording_dc.h"

#include <algorithm>

namespace {

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void CTextRecordingDC::Wipe(const RECT& area) {
  std::erase_if(texts_, [&](const CText& t) { return Overlap(t.cell, area); });
}

void CTextRecordingDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy,
                              RasterOp rop) {
  // Only a copy hides what was there; AND and OR leave the old text partly showing, and a
  // reader of the picture would still take it as the text it was.
  if (rop == SRCCOPY) Wipe(RECT{x, y, x + w, y + h});
  CRasterDC::BitBlt(x, y, w, h, src, sx, sy, rop);
}

void CTextRecordingDC::DoFillRect(int x, int y, int cx, int cy, COLORREF colour) {
  Wipe(RECT{x, y, x + cx, y + cy});
  CRasterDC::DoFillRect(x, y, cx, cy, colour);
}

void CTextRecordingDC::DoText(int x, int y, std::string_view line) {
  const SIZE size = GetTextExtent(line);
  // An empty text still takes a cell one pixel wide, so that it replaces what stood there.
  const RECT cell{x, y, x + std::max(size.cx, 1), y + std::max(size.cy, 1)};
  Wipe(cell);
  texts_.push_back({cell, std::string(line), GetTextColor()});
  CRasterDC::DoText(x, y, line);
}

std::vector<std::string> CTextRecordingDC::Texts() const {
  std::vector<CText> sorted = texts_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CText& a, const CText& b) {
    return a.cell.left != b.cell.left ? a.cell.left < b.cell.left : a.cell.top < b.cell.top;
  });
  std::vector<std::string> out;
  for (const CText& t : sorted) out.push_back(t.text);
  return out;
}
