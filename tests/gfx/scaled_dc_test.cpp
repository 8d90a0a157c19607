// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The surface that draws a picture laid out in pixels at a finer density, and the raster
// surface's minimum pen width for large scenes.
#include "gfx/scaled_dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "canvas_art.h"
#include "gfx/raster_dc.h"

namespace {

const CPen kThinPen{PS_SOLID, 0, kInk};
const CPen kWidePen{PS_SOLID, 2, kInk};
const CBrush kGreenBrush{kFill};
const CFont kFont{13, FW_BOLD, "Arial"};

// A picture using every primitive: rectangles, hairlines along rows, columns and slants, a
// wide line, an outlined disc, a pixel, text in a clipping rectangle, and a copy of a part
// of itself.
void Paint(CDC& dc) {
  dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), kPaper);
  dc.SelectObject(&kThinPen);
  dc.SelectObject(&kGreenBrush);
  dc.MoveTo(2, 3);
  dc.LineTo(20, 3);
  dc.LineTo(20, 17);
  dc.LineTo(4, 12);
  dc.SelectObject(&kWidePen);
  dc.MoveTo(25, 2);
  dc.LineTo(33, 10);
  dc.SelectObject(&kThinPen);
  dc.Ellipse(6, 20, 18, 32);
  dc.SetPixelV(30, 30, kBlack);
  dc.SelectObject(&kFont);
  dc.SetTextColor(kBlack);
  dc.SetBkColor(kFill);
  dc.SetBkMode(OPAQUE);
  dc.DrawText("Ag", RECT{22, 14, 34, 28}, DT_CENTER);
  dc.BitBlt(0, 34, 12, 6, dc, 2, 2, SRCCOPY);
}

TEST(ScaledDC, AtScaleOneDrawsExactlyWhatTheRasterSurfaceDraws) {
  CBitmap plain(40, 40);
  CRasterDC raster(plain);
  Paint(raster);
  CBitmap scaled(40, 40);
  CScaledDC dc(scaled, 1.0);
  Paint(dc);
  EXPECT_EQ(Art(scaled), Art(plain));
}

TEST(ScaledDC, AtAFinerDensityEachPixelIsDrawnAnewAtThatSize) {
  struct CCase {
    double scale;
    int device;  // device pixels of a 40-pixel picture
  };
  for (const CCase& c : {CCase{1.25, 50}, CCase{1.5, 60}, CCase{2.0, 80}, CCase{3.0, 120}}) {
    SCOPED_TRACE(c.scale);
    CBitmap device(CScaledDC::DeviceLength(40, c.scale), CScaledDC::DeviceLength(40, c.scale));
    ASSERT_EQ(device.Width(), c.device);
    CScaledDC dc(device, c.scale);
    EXPECT_EQ(dc.Width(), 40);
    EXPECT_EQ(dc.Height(), 40);
    Paint(dc);
    // The hairline along row 3 from column 2 to 20: the device rows and columns of exactly
    // those pixels, at least one device pixel thick.
    const auto d = [&](int v) { return CScaledDC::DeviceLength(v, c.scale); };
    for (int y = d(3); y < d(4); ++y) {
      for (int x = d(2); x < d(20); ++x) ASSERT_EQ(device.At(x, y), kInk) << x << "," << y;
    }
    EXPECT_EQ(device.At(d(2) - 1, d(3)), kPaper);
    // The pixel, as a block; the picture's colours read back at picture coordinates.
    EXPECT_EQ(device.At(d(31) - 1, d(31) - 1), kBlack);
    EXPECT_EQ(dc.GetPixel(30, 30), kBlack);
    EXPECT_EQ(dc.GetPixel(12, 26), kFill);
  }

  // At twice the size the text is set in a font twice as tall, not enlarged: some glyph edge
  // falls between the 2 x 2 blocks an enlargement would give.
  CBitmap device(80, 80);
  CScaledDC dc(device, 2.0);
  Paint(dc);
  bool split = false;
  for (int y = 28; y < 56 && !split; y += 2) {
    for (int x = 44; x < 68 && !split; x += 2) {
      const COLORREF p = device.At(x, y);
      split = device.At(x + 1, y) != p || device.At(x, y + 1) != p || device.At(x + 1, y + 1) != p;
    }
  }
  EXPECT_TRUE(split) << "the letters are pixel-doubled";
}

TEST(ScaledDC, CopiesBetweenDensities) {
  // A plain 4 x 4 source with one ink pixel, copied onto a surface at scale 2: a 2 x 2 block.
  CRasterDC source(4, 4, kPaper);
  source.SetPixelV(1, 2, kInk);
  CBitmap device(8, 8, kPaper);
  CScaledDC dc(device, 2.0);
  dc.BitBlt(0, 0, 4, 4, source, 0, 0, SRCCOPY);
  EXPECT_EQ(Art(device),
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "..##....\n"
            "..##....\n"
            "........\n"
            "........\n");
}

TEST(RasterDC, AMinimumPenWidthWidensHairlinesAndOutlinesOnly) {
  struct CCase {
    const char* name;
    std::function<void(CRasterDC&)> draw;
  };
  const CCase cases[] = {
      {"line",
       [](CRasterDC& dc) {
         dc.MoveTo(2, 10);
         dc.LineTo(18, 10);
       }},
      {"outline", [](CRasterDC& dc) { dc.Ellipse(3, 3, 17, 17); }},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows of column 10 the drawing inks, with and without a minimum of 2.
    auto inked = [&](int minimum) {
      CRasterDC dc(20, 20, kPaper);
      dc.SelectObject(&kThinPen);
      dc.SelectObject(CBrush::Null());
      dc.SetMinimumPenWidth(minimum);
      c.draw(dc);
      std::string column;
      for (int y = 0; y < 20; ++y) column += dc.GetPixel(10, y) == kInk ? '#' : '.';
      return column;
    };
    const std::string thin = inked(1);
    const std::string wide = inked(2);
    EXPECT_NE(thin, wide);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), '#'),
              2 * std::count(thin.begin(), thin.end(), '#'))
        << thin << " / " << wide;
  }
  // A pen already wider keeps its width.
  CRasterDC a(20, 20, kPaper);
  CRasterDC b(20, 20, kPaper);
  b.SetMinimumPenWidth(2);
  for (CRasterDC* dc : {&a, &b}) {
    dc->SelectObject(&kWidePen);
    dc->MoveTo(2, 10);
    dc->LineTo(18, 10);
  }
  EXPECT_EQ(Art(a.Bitmap()), Art(b.Bitmap()));
}

}  // namespace
