// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A raster surface that also remembers the texts drawn on it, so that a test can read a
// counter picture as text. A text replaces every text whose cell it overlaps, and a fill or
// block transfer wipes the texts it overlaps, as on the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gfx/raster_dc.h"

class CTextRecordingDC : public CRasterDC {
 public:
  struct CText {
    RECT cell;
    std::string text;
    COLORREF colour = 0;  // the text colour it was drawn in
  };

  using CRasterDC::CRasterDC;

  void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) override;

  // The texts showing, left to right (top to bottom where they start in the same column).
  std::vector<std::string> Texts() const;
  // The texts showing, in drawing order.
  const std::vector<CText>& Cells() const { return texts_; }
  void ClearTexts() { texts_.clear(); }

 protected:
  void DoFillRect(int x, int y, int cx, int cy, COLORREF colour) override;
  void DoText(int x, int y, std::string_view line) override;

 private:
  void Wipe(const RECT& area);

  std::vector<CText> texts_;
};
