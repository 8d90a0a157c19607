// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/raster_dc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "canvas_art.h"
#include "gfx/svg_dc.h"

namespace {

// SelectObject keeps the pointer it is given and hands it back later, so these objects live for
// the whole program rather than inside one test.
const CPen kRedPen{PS_SOLID, 1, kInk};
const CBrush kGreenBrush{kFill};

// A white canvas with the red pen and green brush selected.
struct CCanvas {
  // The surface starts filled with paper; with the red pen and green brush selected, outlines read
  // as '#' and fills as 'o' in Art.
  CCanvas(int w, int h) : dc(w, h, kPaper) {
    dc.SelectObject(&kRedPen);
    dc.SelectObject(&kGreenBrush);
  }
  CRasterDC dc;
};

// The std::set orders points by x, then by y.
std::set<std::pair<int, int>> PixelsOf(const CBitmap& b, COLORREF c) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.At(x, y) == c) out.insert({x, y});
    }
  }
  return out;
}

// --- State ----------------------------------------------------------------------------------

TEST(CDCState, FreshSurfaceHasTheDefaults) {
  // A new surface starts with a thin black solid pen, a solid white brush, a 16-high normal Arial
  // font, and black text on an opaque white background.
  CRasterDC dc(4, 4);
  const CPen* pen = dc.GetCurrentPen();
  EXPECT_EQ(pen->Style(), PS_SOLID);
  EXPECT_EQ(pen->Width(), 1);
  EXPECT_EQ(pen->Colour(), 0x000000u);
  EXPECT_FALSE(dc.GetCurrentBrush()->IsHollow());
  EXPECT_EQ(dc.GetCurrentBrush()->Colour(), 0xFFFFFFu);
  EXPECT_EQ(dc.GetCurrentFont()->Height(), 16);
  EXPECT_EQ(dc.GetCurrentFont()->Weight(), FW_NORMAL);
  EXPECT_EQ(dc.GetCurrentFont()->Face(), "Arial");
  EXPECT_EQ(dc.GetTextColor(), 0x000000u);
  EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST(CDCState, SelectObjectReturnsThePreviousObject) {
  CRasterDC dc(4, 4);
  const CPen* stockPen = dc.GetCurrentPen();
  const CBrush* stockBrush = dc.GetCurrentBrush();
  const CFont* stockFont = dc.GetCurrentFont();
  CPen pen(PS_SOLID, 3, 0x123456);
  CBrush brush(0x654321);
  CFont font(30, FW_BOLD, "Arial");
  // Each SelectObject returns what was selected before, so a caller can restore it; pens, brushes
  // and fonts are tracked separately.
  EXPECT_EQ(dc.SelectObject(&pen), stockPen);
  EXPECT_EQ(dc.SelectObject(CPen::Null()), &pen);
  EXPECT_EQ(dc.SelectObject(stockPen), CPen::Null());
  EXPECT_EQ(dc.SelectObject(&brush), stockBrush);
  EXPECT_EQ(dc.SelectObject(CBrush::Null()), &brush);
  EXPECT_EQ(dc.SelectObject(&font), stockFont);
  EXPECT_EQ(dc.SelectObject(stockFont), &font);
  // Selecting nothing changes nothing.
  EXPECT_EQ(dc.SelectObject(static_cast<const CPen*>(nullptr)), nullptr);
  EXPECT_EQ(dc.GetCurrentPen(), stockPen);
  EXPECT_TRUE(CPen::Null()->IsNull());
  EXPECT_TRUE(CBrush::Null()->IsHollow());
}

TEST(CDCState, SettersReturnThePreviousValue) {
  CRasterDC dc(4, 4);
  EXPECT_EQ(dc.SetBkColor(0x0000FF), 0xFFFFFFu);
  EXPECT_EQ(dc.SetBkColor(0x00FF00), 0x0000FFu);
  EXPECT_EQ(dc.SetTextColor(0xFFFFFF), 0x000000u);
  EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
}

// --- FillSolidRect, pixels --------------------------------------------------------------------

TEST(CRasterDCFill, FillSolidRectFillsAndLeavesTheBackgroundColour) {
  CCanvas c(6, 4);
  c.dc.FillSolidRect(1, 1, 3, 2, kBlack);
  EXPECT_EQ(Art(c.dc.Bitmap()),
            "......\n"
            ".kkk..\n"
            ".kkk..\n"
            "......\n");
  // FillSolidRect also sets the background colour to the fill colour; the later checks show it
  // stays after ellipses and lines and changes with the next fill.
  EXPECT_EQ(c.dc.GetBkColor(), kBlack);
  // It stays after other drawing.
  c.dc.Ellipse(0, 0, 3, 3);
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(5, 3);
  EXPECT_EQ(c.dc.GetBkColor(), kBlack);
  c.dc.FillSolidRect(RECT{0, 0, 6, 4}, kFill);
  EXPECT_EQ(c.dc.GetBkColor(), kFill);
  // The whole 6 x 4 surface, 24 pixels, holds the fill colour after the last call.
  EXPECT_EQ(PixelsOf(c.dc.Bitmap(), kFill).size(), 24u);
}

struct FillCase {
  int x, y, cx, cy;
};

class CRasterDCFillClip : public ::testing::TestWithParam<FillCase> {};

TEST_P(CRasterDCFillClip, FillsExactlyThePartOnTheBitmap) {
  const FillCase f = GetParam();
  CRasterDC dc(7, 5, kPaper);
  dc.FillSolidRect(f.x, f.y, f.cx, f.cy, kInk);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // The expected area is [x, x + cx) by [y, y + cy), empty when a size is zero or negative;
      // 64-bit sums keep the INT_MAX cases from overflowing in the check itself.
      const bool inside = f.cx > 0 && f.cy > 0 && x >= std::int64_t{f.x} &&
                          x < std::int64_t{f.x} + f.cx && y >= std::int64_t{f.y} &&
                          y < std::int64_t{f.y} + f.cy;
      EXPECT_EQ(dc.GetPixel(x, y), inside ? kInk : kPaper) << x << "," << y;
    }
  }
  // The background colour changes even when nothing was painted.
  EXPECT_EQ(dc.GetBkColor(), kInk);
}

// Cases hang over each edge, have zero or negative sizes, use INT_MIN and INT_MAX so the far side
// overflows int, start just beyond the right or bottom edge of the 7 x 5 surface, or cover only
// its last pixel.
INSTANTIATE_TEST_SUITE_P(Edges, CRasterDCFillClip,
                         ::testing::Values(FillCase{-2, -2, 4, 4}, FillCase{5, 3, 10, 10},
                                           FillCase{-5, 1, 100, 2}, FillCase{2, 2, 0, 3},
                                           FillCase{2, 2, 3, -1}, FillCase{2, 2, -3, -3},
                                           FillCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                                           FillCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                           FillCase{-1, -1, INT_MAX, INT_MAX}, FillCase{7, 0, 1, 5},
                                           FillCase{0, 5, 7, 1}, FillCase{6, 4, 1, 1}));

TEST(CRasterDCPixels, SetAndGetClipToTheBitmap) {
  CRasterDC dc(3, 2, kPaper);
  dc.SetPixelV(2, 1, 0x123456);
  EXPECT_EQ(dc.GetPixel(2, 1), 0x123456u);
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}) {
    dc.SetPixelV(x, y, kInk);
    // Writes outside the bitmap are dropped, and reads there give CLR_INVALID.
    EXPECT_EQ(dc.GetPixel(x, y), CLR_INVALID);
  }
  // Of the six pixels one was set explicitly, so five paper pixels mean no outside write landed
  // inside.
  EXPECT_EQ(PixelsOf(dc.Bitmap(), kPaper).size(), 5u);
}

TEST(CRasterDCPixels, BitmapStoresDisplayOrder) {
  CBitmap b(1, 1, RGB(0x12, 0x34, 0x56));
  // Rows store 0xAARRGGBB with opaque alpha, while At converts back to the COLORREF that RGB
  // built.
  EXPECT_EQ(b.Row(0)[0], 0xFF123456u);
  EXPECT_EQ(b.At(0, 0), RGB(0x12, 0x34, 0x56));
  // A negative size makes an empty bitmap, and At on it gives CLR_INVALID.
  b.Create(-1, 5);
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.At(0, 0), CLR_INVALID);
}

// --- Ellipses -------------------------------------------------------------------------------

struct EllipseCase {
  const char* name;
  int w, h;  // canvas
  RECT box;
  const char* art;
};

class CRasterDCEllipse : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(CRasterDCEllipse, ExactPixels) {
  const EllipseCase& e = GetParam();
  CCanvas c(e.w, e.h);
  // Right and bottom are exclusive, so the box {1, 1, 2, 2} is a single pixel.
  c.dc.Ellipse(e.box.left, e.box.top, e.box.right, e.box.bottom);
  EXPECT_EQ(Art(c.dc.Bitmap()), e.art);
}

// The last argument names each instance after its case, so a failure shows which shape differs;
// empty and reversed boxes must paint nothing.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CRasterDCEllipse,
    ::testing::Values(
        EllipseCase{"OneByOne", 3, 3, {1, 1, 2, 2}, "...\n.#.\n...\n"},
        EllipseCase{"TwoByTwo", 4, 4, {1, 1, 3, 3}, "....\n.##.\n.##.\n....\n"},
        EllipseCase{"ThreeByThree",
                    5,
                    5,
                    {1, 1, 4, 4},
                    ".....\n"
                    "..#..\n"
                    ".#o#.\n"
                    "..#..\n"
                    ".....\n"},
        EllipseCase{"FourByFour",
                    6,
                    6,
                    {1, 1, 5, 5},
                    "......\n"
                    "..##..\n"
                    ".#oo#.\n"
                    ".#oo#.\n"
                    "..##..\n"
                    "......\n"},
        EllipseCase{"FiveByFive",
                    7,
                    7,
                    {1, 1, 6, 6},
                    ".......\n"
                    "..###..\n"
                    ".#ooo#.\n"
                    ".#ooo#.\n"
                    ".#ooo#.\n"
                    "..###..\n"
                    ".......\n"},
        EllipseCase{"SevenByFour",
                    9,
                    6,
                    {1, 1, 8, 5},
                    ".........\n"
                    "..#####..\n"
                    ".#ooooo#.\n"
                    ".#ooooo#.\n"
                    "..#####..\n"
                    ".........\n"},
        EllipseCase{"FlatElevenByTwo",
                    13,
                    4,
                    {1, 1, 12, 3},
                    ".............\n"
                    ".###########.\n"
                    ".###########.\n"
                    ".............\n"},
        EllipseCase{"ThinOneByFive", 3, 7, {1, 1, 2, 6}, "...\n.#.\n.#.\n.#.\n.#.\n.#.\n...\n"},
        EllipseCase{"ElevenByEleven",
                    13,
                    13,
                    {1, 1, 12, 12},
                    ".............\n"
                    ".....###.....\n"
                    "...##ooo##...\n"
                    "..#ooooooo#..\n"
                    "..#ooooooo#..\n"
                    ".#ooooooooo#.\n"
                    ".#ooooooooo#.\n"
                    ".#ooooooooo#.\n"
                    "..#ooooooo#..\n"
                    "..#ooooooo#..\n"
                    "...##ooo##...\n"
                    ".....###.....\n"
                    ".............\n"},
        // The lower right quarter of a 7 x 7 disc centred on (0, 0).
        EllipseCase{"ClippedAtTheCorner",
                    4,
                    4,
                    {-3, -3, 4, 4},
                    "ooo#\n"
                    "ooo#\n"
                    "oo#.\n"
                    "##..\n"},
        EllipseCase{"EmptyBox", 3, 3, {1, 1, 1, 2}, "...\n...\n...\n"},
        EllipseCase{"ReversedBox", 3, 3, {2, 2, 0, 0}, "...\n...\n...\n"}),
    [](const ::testing::TestParamInfo<EllipseCase>& p) { return p.param.name; });

// Every box from 1 x 1 to 24 x 24: the shape fills its box to all four sides and no further,
// is symmetric both ways, the pen outlines what the brush fills, and without a pen the brush
// covers the same shape.
TEST(CRasterDCEllipseShape, StaysInItsBoxTouchesEverySideAndIsSymmetric) {
  for (int w = 1; w <= 24; ++w) {
    for (int h = 1; h <= 24; ++h) {
      SCOPED_TRACE(testing::Message() << w << " x " << h);
      // A two-pixel margin of paper round the box shows any pixel drawn outside it and keeps the
      // neighbour reads below inside the bitmap.
      CCanvas c(w + 4, h + 4);
      c.dc.Ellipse(2, 2, 2 + w, 2 + h);
      const CBitmap& b = c.dc.Bitmap();
      int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
      for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
          const COLORREF p = b.At(x, y);
          if (p == kPaper) continue;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
          // Mirror images.
          ASSERT_EQ(b.At(2 + w - 1 - (x - 2), y), p);
          ASSERT_EQ(b.At(x, 2 + h - 1 - (y - 2)), p);
          // A fill pixel is enclosed: its four neighbours are part of the shape.
          if (p == kFill) {
            ASSERT_NE(b.At(x - 1, y), kPaper);
            ASSERT_NE(b.At(x + 1, y), kPaper);
            ASSERT_NE(b.At(x, y - 1), kPaper);
            ASSERT_NE(b.At(x, y + 1), kPaper);
          }
        }
      }
      // The painted extent must equal the box exactly: first pixel at 2, last at 2 + w - 1.
      EXPECT_EQ(minX, 2);
      EXPECT_EQ(maxX, 2 + w - 1);
      EXPECT_EQ(minY, 2);
      EXPECT_EQ(maxY, 2 + h - 1);

      CCanvas noPen(w + 4, h + 4);
      noPen.dc.SelectObject(CPen::Null());
      noPen.dc.Ellipse(2, 2, 2 + w, 2 + h);
      auto shape = PixelsOf(b, kInk);
      for (auto p : PixelsOf(b, kFill)) shape.insert(p);
      // The brush alone paints the union of pen and brush pixels, so the outline is drawn over
      // filled pixels rather than beside them.
      EXPECT_EQ(PixelsOf(noPen.dc.Bitmap(), kFill), shape);
    }
  }
}

TEST(CRasterDCEllipseShape, NullPenAndHollowBrush) {
  CCanvas pen(8, 8);
  pen.dc.Ellipse(1, 1, 7, 7);
  CCanvas outline(8, 8);
  outline.dc.SelectObject(CBrush::Null());
  outline.dc.Ellipse(1, 1, 7, 7);
  EXPECT_EQ(PixelsOf(outline.dc.Bitmap(), kInk), PixelsOf(pen.dc.Bitmap(), kInk));
  // A hollow brush leaves the inside paper while the outline is unchanged; with neither pen nor
  // brush all 64 pixels stay paper.
  EXPECT_TRUE(PixelsOf(outline.dc.Bitmap(), kFill).empty());

  CCanvas nothing(8, 8);
  nothing.dc.SelectObject(CBrush::Null());
  nothing.dc.SelectObject(CPen::Null());
  nothing.dc.Ellipse(1, 1, 7, 7);
  EXPECT_EQ(PixelsOf(nothing.dc.Bitmap(), kPaper).size(), 64u);
}

struct PenCase {
  int width;
  int reach;      // pixels the pen reaches beyond the box on each side
  int thickness;  // pen pixels across the outline in the middle row
};

class CRasterDCEllipsePen : public ::testing::TestWithParam<PenCase> {};

TEST_P(CRasterDCEllipsePen, WidePensAreCentredOnTheOutline) {
  const PenCase p = GetParam();
  const CPen pen(PS_SOLID, p.width, kInk);
  CCanvas c(40, 40);
  c.dc.SelectObject(&pen);
  const RECT box{10, 12, 30, 27};  // 20 x 15
  c.dc.Ellipse(box.left, box.top, box.right, box.bottom);
  const CBitmap& b = c.dc.Bitmap();
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (auto [x, y] : PixelsOf(b, kInk)) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // The ink extent grows by reach on every side: width 4 gives reach 2, so ink spans x 8 to 31.
  EXPECT_EQ(minX, box.left - p.reach);
  EXPECT_EQ(maxX, box.right - 1 + p.reach);
  EXPECT_EQ(minY, box.top - p.reach);
  EXPECT_EQ(maxY, box.bottom - 1 + p.reach);
  // With the box 12 to 27 high the middle row is (12 + 27) / 2 = 19.
  const int middle = (box.top + box.bottom) / 2;
  for (int side = 0; side < 2; ++side) {
    const int step = side == 0 ? 1 : -1;
    const int start = side == 0 ? minX : maxX;
    int run = 0;
    // Walks inwards from the outermost ink pixel of row 19 counting ink; the next pixel must be
    // brush, so the band is thickness pixels wide and meets the fill with no paper gap.
    for (int x = start; b.At(x, middle) == kInk; x += step) ++run;
    EXPECT_EQ(run, p.thickness);
    EXPECT_EQ(b.At(start + step * run, middle), kFill);
  }
}

// Widths 0 and 1 are the thin pen; wider pens reach width / 2 beyond the box.
INSTANTIATE_TEST_SUITE_P(Widths, CRasterDCEllipsePen,
                         ::testing::Values(PenCase{0, 0, 1}, PenCase{1, 0, 1}, PenCase{2, 1, 2},
                                           PenCase{3, 1, 3}, PenCase{4, 2, 4}));

TEST(CRasterDCEllipseShape, WidthZeroIsWidthOne) {
  const CPen zero(PS_SOLID, 0, kInk);
  CCanvas a(30, 30), b(30, 30);
  a.dc.SelectObject(&zero);
  a.dc.Ellipse(3, 4, 27, 22);
  b.dc.Ellipse(3, 4, 27, 22);
  // CCanvas selects the width-1 red pen, so equal art means width 0 draws exactly as width 1.
  EXPECT_EQ(Art(a.dc.Bitmap()), Art(b.dc.Bitmap()));
}

TEST(CRasterDCEllipseShape, HugeBoxesClipWithoutTrouble) {
  CCanvas c(20, 20);
  c.dc.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the bitmap is deep inside
  // Every one of the 400 pixels lies inside the ellipse, so all are brush-filled and no outline
  // shows.
  EXPECT_EQ(PixelsOf(c.dc.Bitmap(), kFill).size(), 400u);
  CCanvas far(20, 20);
  far.dc.Ellipse(INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX);
  // These two boxes lie far off the bitmap and paint nothing.
  far.dc.Ellipse(INT_MIN, 0, INT_MIN + 3, 3);
  const CPen wide(PS_SOLID, 1 << 20, kInk);
  far.dc.SelectObject(&wide);
  far.dc.Ellipse(100, 100, 200, 200);  // reaches back over the bitmap
  // With width 1 << 20 the pen reaches 524288 pixels beyond a 100-pixel box, so its band covers
  // the whole bitmap and all 400 pixels end as ink.
  EXPECT_EQ(PixelsOf(far.dc.Bitmap(), kInk).size(), 400u);
}

// --- Lines ----------------------------------------------------------------------------------

std::vector<std::pair<int, int>> LinePixels(int x0, int y0, int x1, int y1, int w = 40,
                                            int h = 40) {
  CCanvas c(w, h);
  c.dc.MoveTo(x0, y0);
  c.dc.LineTo(x1, y1);
  std::vector<std::pair<int, int>> out;
  // Pixels come back in set order, by x then y, which the expected vectors below follow.
  for (auto p : PixelsOf(c.dc.Bitmap(), kInk)) out.push_back(p);
  return out;
}

class CRasterDCLineOctant : public ::testing::TestWithParam<std::pair<int, int>> {};

// From (20, 20) to the end point: the first point is painted, the last is not, one pixel per
// step of the longer axis, each next to the previous and within half a pixel of the line.
TEST_P(CRasterDCLineOctant, BresenhamWithoutTheEndPoint) {
  const auto [x1, y1] = GetParam();
  const int x0 = 20, y0 = 20;
  CCanvas c(40, 40);
  c.dc.MoveTo(x0, y0);
  c.dc.LineTo(x1, y1);
  const CBitmap& b = c.dc.Bitmap();
  const int dx = x1 - x0, dy = y1 - y0;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  EXPECT_EQ(b.At(x0, y0), kInk);
  EXPECT_EQ(b.At(x1, y1), kPaper);
  EXPECT_EQ(PixelsOf(b, kInk).size(), static_cast<std::size_t>(steps));
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  for (int i = 0; i < steps; ++i) {
    // The pixel at step i along the major axis.
    const int major = i * ((xMajor ? dx : dy) < 0 ? -1 : 1);
    const double ideal = static_cast<double>(major) * (xMajor ? dy : dx) / (xMajor ? dx : dy);
    int found = 0;
    // m from -20 to 20 spans the whole 40-pixel canvas from the start at 20, so every painted
    // pixel on this column or row is counted.
    for (int m = -20; m <= 20; ++m) {
      const int px = xMajor ? x0 + major : x0 + m;
      const int py = xMajor ? y0 + m : y0 + major;
      if (b.At(px, py) == kInk) {
        ++found;
        EXPECT_LE(std::abs(m - ideal), 0.5) << "step " << i;
      }
    }
    EXPECT_EQ(found, 1) << "step " << i;
  }
}

// Ends cover the eight octants, the four axes, the four diagonals, single steps, and nearly flat
// long lines such as (38, 21), 18 across and 1 down.
INSTANTIATE_TEST_SUITE_P(EightOctantsAndAxes, CRasterDCLineOctant,
                         ::testing::Values(std::pair{31, 24}, std::pair{24, 31}, std::pair{16, 31},
                                           std::pair{9, 24}, std::pair{9, 16}, std::pair{16, 9},
                                           std::pair{24, 9}, std::pair{31, 16}, std::pair{30, 20},
                                           std::pair{20, 30}, std::pair{10, 20}, std::pair{20, 10},
                                           std::pair{30, 30}, std::pair{10, 10}, std::pair{30, 10},
                                           std::pair{10, 30}, std::pair{21, 20}, std::pair{20, 21},
                                           std::pair{38, 21}, std::pair{1, 19}));

TEST(CRasterDCLine, HalfwayPointsRoundTowardsTheStart) {
  using P = std::vector<std::pair<int, int>>;
  // Slope 1/2: at x = 1 the ideal y is 0.5 and rounds to 0, the start's side; at x = 3, 1.5 rounds
  // to 1.
  EXPECT_EQ(LinePixels(0, 0, 4, 2), (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  // Drawn backwards the start is (4, 2): at x = 3, 1.5 rounds to 2, at x = 1, 0.5 rounds to 1, and
  // the end (0, 0) stays paper, so the two directions paint different pixels.
  EXPECT_EQ(LinePixels(4, 2, 0, 0), (P{{1, 1}, {2, 1}, {3, 2}, {4, 2}}));
  EXPECT_EQ(LinePixels(0, 0, 2, 4), (P{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
}

TEST(CRasterDCLine, ZeroLengthAndNullPenPaintNothingButMove) {
  CCanvas c(10, 10);
  c.dc.MoveTo(3, 3);
  c.dc.LineTo(3, 3);
  // A line to its own start paints nothing, since the end point is excluded.
  EXPECT_EQ(PixelsOf(c.dc.Bitmap(), kInk).size(), 0u);
  c.dc.SelectObject(CPen::Null());
  c.dc.LineTo(8, 3);
  EXPECT_EQ(PixelsOf(c.dc.Bitmap(), kInk).size(), 0u);
  // The null-pen line still moved the current position to (8, 3).
  c.dc.SelectObject(&kRedPen);
  c.dc.LineTo(8, 6);
  using P = std::set<std::pair<int, int>>;
  // The end point (8, 6) is not painted.
  EXPECT_EQ(PixelsOf(c.dc.Bitmap(), kInk), (P{{8, 3}, {8, 4}, {8, 5}}));
}

TEST(CRasterDCLine, ABracketIsTwoSegmentsSharingTheCorner) {
  CCanvas c(8, 8);
  c.dc.MoveTo(5, 1);
  c.dc.LineTo(1, 1);
  c.dc.LineTo(1, 5);
  // The first segment paints x 5 down to 2 on row 1 and stops short of (1, 1); the second starts
  // there, so the corner is painted once and the bracket is unbroken.
  EXPECT_EQ(Art(c.dc.Bitmap()),
            "........\n"
            ".#####..\n"
            ".#......\n"
            ".#......\n"
            ".#......\n"
            "........\n"
            "........\n"
            "........\n");
}

// A line clipped by a small bitmap paints exactly what the same line paints there on a large
// one: clipping skips steps but never shifts them.
TEST(CRasterDCLine, ClippingNeverShiftsPixels) {
  const int lines[][4] = {{-30, 5, 60, 17}, {60, 17, -30, 5},    {5, -40, 11, 70},
                          {11, 70, 5, -40}, {-7, -9, 50, 48},    {50, -3, -20, 33},
                          {25, 25, 35, 40}, {-100, 26, 140, 29}, {30, 100, 31, -100}};
  for (const auto& l : lines) {
    SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " -> " << l[2] << "," << l[3]);
    CCanvas big(200, 300);
    // Big is offset by (80, 120) and small by (-20, -20), so small pixel (x, y) matches big pixel
    // (x + 100, y + 140); each line runs far past the 16 x 16 surface, in both directions.
    big.dc.MoveTo(l[0] + 80, l[1] + 120);
    big.dc.LineTo(l[2] + 80, l[3] + 120);
    CCanvas small(16, 16);
    small.dc.MoveTo(l[0] - 20, l[1] - 20);
    small.dc.LineTo(l[2] - 20, l[3] - 20);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(small.dc.GetPixel(x, y), big.dc.GetPixel(x + 100, y + 140)) << x << "," << y;
      }
    }
  }
}

TEST(CRasterDCLine, HugeCoordinates) {
  CCanvas c(20, 10);
  c.dc.MoveTo(-2000000000, 5);
  // The span is 4000000000 pixels, more than an int holds; all 20 pixels of row 5 must still be
  // ink.
  c.dc.LineTo(2000000000, 5);
  EXPECT_EQ(PixelsOf(c.dc.Bitmap(), kInk).size(), 20u);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(c.dc.GetPixel(x, 5), kInk);

  // Slope exactly 1/2 through (0, 0) from two million pixels away: the halfway points
  // round towards the far-away start, so y = floor(x / 2).
  CCanvas s(20, 10);
  s.dc.MoveTo(-1000000, -500000);
  s.dc.LineTo(1000000, 500000);
  EXPECT_EQ(PixelsOf(s.dc.Bitmap(), kInk).size(), 20u);
  // For x from 0 to 19 integer division is the floor, so x = 5 expects y = 2.
  for (int x = 0; x < 20; ++x) EXPECT_EQ(s.dc.GetPixel(x, x / 2), kInk) << x;

  CCanvas far(20, 10);
  far.dc.MoveTo(INT_MIN, INT_MIN);
  far.dc.LineTo(INT_MAX, INT_MAX);
  far.dc.MoveTo(INT_MAX, INT_MIN);
  far.dc.LineTo(INT_MIN, INT_MAX);
  far.dc.MoveTo(INT_MIN, 3);
  far.dc.LineTo(INT_MIN, 7);
  // These lines start and end at the int limits; the bounds only require that some ink appears and
  // fewer than 40 pixels, without fixing which.
  EXPECT_GT(PixelsOf(far.dc.Bitmap(), kInk).size(), 0u);
  EXPECT_LT(PixelsOf(far.dc.Bitmap(), kInk).size(), 40u);
}

struct WideRow {
  int width, row, first, last;
};

class CRasterDCWideLine : public ::testing::TestWithParam<WideRow> {};

// A horizontal line from (5, 10) to (15, 10): the pen is centred on it and has round ends.
TEST_P(CRasterDCWideLine, HorizontalRows) {
  const WideRow r = GetParam();
  const CPen pen(PS_SOLID, r.width, kInk);
  CCanvas c(24, 20);
  c.dc.SelectObject(&pen);
  c.dc.MoveTo(5, 10);
  c.dc.LineTo(15, 10);
  // Both stay -1 when the row holds no ink.
  int first = -1, last = -1;
  for (int x = 0; x < 24; ++x) {
    if (c.dc.GetPixel(x, r.row) != kInk) continue;
    if (first < 0) first = x;
    last = x;
  }
  EXPECT_EQ(first, r.first);
  EXPECT_EQ(last, r.last);
}

// The thin pen paints x 5 to 14 on row 10 only; width 2 covers rows 9 and 10, width 3 rows 9 to
// 11, width 4 rows 8 to 11, so even widths put the extra row above. Wider pens reach past both
// ends, covering the end point 15, and at width 4 the round ends make the outer rows one pixel
// shorter at each end, 4 to 15 against 3 to 16.
INSTANTIATE_TEST_SUITE_P(
    Widths, CRasterDCWideLine,
    ::testing::Values(WideRow{1, 9, -1, -1}, WideRow{1, 10, 5, 14}, WideRow{1, 11, -1, -1},
                      WideRow{2, 8, -1, -1}, WideRow{2, 9, 4, 15}, WideRow{2, 10, 4, 15},
                      WideRow{2, 11, -1, -1}, WideRow{3, 8, -1, -1}, WideRow{3, 9, 4, 16},
                      WideRow{3, 10, 4, 16}, WideRow{3, 11, 4, 16}, WideRow{3, 12, -1, -1},
                      WideRow{4, 7, -1, -1}, WideRow{4, 8, 4, 15}, WideRow{4, 9, 3, 16},
                      WideRow{4, 10, 3, 16}, WideRow{4, 11, 4, 15}, WideRow{4, 12, -1, -1}));

TEST(CRasterDCWideLine, DiagonalIsSymmetricAndClips) {
  const CPen pen(PS_SOLID, 3, kInk);
  CCanvas c(30, 30);
  c.dc.SelectObject(&pen);
  c.dc.MoveTo(5, 5);
  c.dc.LineTo(24, 24);
  const CBitmap& b = c.dc.Bitmap();
  for (auto [x, y] : PixelsOf(b, kInk)) {
    // (x, y) to (y, x) mirrors in the line y = x; (29 - y, 29 - x) swaps the ends, since 5 + 24 =
    // 29, so the wide line must treat its end like its start.
    EXPECT_EQ(b.At(y, x), kInk);            // mirror in the diagonal
    EXPECT_EQ(b.At(29 - y, 29 - x), kInk);  // and end for end
  }
  CCanvas huge(10, 10);
  huge.dc.SelectObject(&pen);
  huge.dc.MoveTo(INT_MIN, INT_MIN);
  huge.dc.LineTo(INT_MAX, INT_MAX);
  // A width-3 pen through the whole int range still paints on the diagonal and leaves (9, 0), far
  // from it, paper.
  EXPECT_EQ(huge.dc.GetPixel(4, 4), kInk);
  EXPECT_EQ(huge.dc.GetPixel(9, 0), kPaper);
}

// --- Block transfers ------------------------------------------------------------------------

struct BlitCase {
  RasterOp rop;
  COLORREF dst, src, expected;
};

class CRasterDCBlitOp : public ::testing::TestWithParam<BlitCase> {};

TEST_P(CRasterDCBlitOp, CombinesPixelValues) {
  const BlitCase b = GetParam();
  CRasterDC dst(2, 2, b.dst);
  CRasterDC src(2, 2, b.src);
  // Only the left column, 1 x 2 from the source origin, is transferred.
  dst.BitBlt(0, 0, 1, 2, src, 0, 0, b.rop);
  EXPECT_EQ(dst.GetPixel(0, 0), b.expected);
  EXPECT_EQ(dst.GetPixel(0, 1), b.expected);
  EXPECT_EQ(dst.GetPixel(1, 0), b.dst);  // outside the 1 x 2 block
}

// SRCAND and SRCPAINT combine bitwise per channel: 0xF0F0F0 AND 0x3C3C3C is 0x303030, and 0xF0F000
// OR 0x0F00F0 is 0xFFF0F0; the last case expects the destination unchanged.
INSTANTIATE_TEST_SUITE_P(Ops, CRasterDCBlitOp,
                         ::testing::Values(BlitCase{SRCCOPY, 0x123456, 0xABCDEF, 0xABCDEF},
                                           BlitCase{SRCAND, 0x123456, 0xFFFFFF, 0x123456},
                                           BlitCase{SRCAND, 0x123456, 0x000000, 0x000000},
                                           BlitCase{SRCAND, 0xF0F0F0, 0x3C3C3C, 0x303030},
                                           BlitCase{SRCPAINT, 0x123456, 0x000000, 0x123456},
                                           BlitCase{SRCPAINT, 0x000000, 0xABCDEF, 0xABCDEF},
                                           BlitCase{SRCPAINT, 0xF0F000, 0x0F00F0, 0xFFF0F0},
                                           BlitCase{static_cast<RasterOp>(0x00550009), 0x123456,
                                                    0xABCDEF, 0x123456}));

// The transparent drawing of a sphere: a mask ANDed in, then the image ORed in.
TEST(CRasterDCBlit, MaskThenImageKeepsTheBackgroundInTheCorners) {
  CRasterDC scene(5, 5, 0xFF0000);
  // The mask is white with a black plus and the image black with colours on the same plus; AND
  // with white keeps the red scene and with black clears it, then OR with black keeps what is
  // there and OR with a colour sets it.
  CRasterDC mask(3, 3, 0xFFFFFF);
  CRasterDC image(3, 3, 0x000000);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}) {
    mask.SetPixelV(x, y, 0x000000);
    image.SetPixelV(x, y, 0x3366CC + static_cast<COLORREF>(x * 16 + y));
  }
  scene.BitBlt(1, 1, 3, 3, mask, 0, 0, SRCAND);
  scene.BitBlt(1, 1, 3, 3, image, 0, 0, SRCPAINT);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Outside the 3 x 3 mask GetPixel gives CLR_INVALID, not black, so the border is expected to
      // stay red.
      const COLORREF m = mask.GetPixel(x - 1, y - 1);
      if (m == 0x000000) {
        EXPECT_EQ(scene.GetPixel(x, y), image.GetPixel(x - 1, y - 1));
      } else {
        EXPECT_EQ(scene.GetPixel(x, y), 0xFF0000u);
      }
    }
  }
}

struct ClipBlitCase {
  int x, y, w, h, sx, sy;
};

class CRasterDCBlitClip : public ::testing::TestWithParam<ClipBlitCase> {};

// Only pixels both on the destination and on the source change; the rest keep their value.
TEST_P(CRasterDCBlitClip, AgreesWithAPixelByPixelTransfer) {
  const ClipBlitCase c = GetParam();
  CRasterDC src(5, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) src.SetPixelV(x, y, RGB(x * 40, y * 50, 7));
  }
  CRasterDC dst(6, 6, kPaper);
  dst.BitBlt(c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // ox, oy is the offset into the block and fx, fy the source pixel read there; a pixel
      // changes only when both lie in range. 64-bit sums keep the INT_MIN and INT_MAX cases from
      // overflowing in the check.
      const std::int64_t ox = std::int64_t{x} - c.x, oy = std::int64_t{y} - c.y;
      const std::int64_t fx = c.sx + ox, fy = c.sy + oy;
      const bool in =
          ox >= 0 && ox < c.w && oy >= 0 && oy < c.h && fx >= 0 && fx < 5 && fy >= 0 && fy < 4;
      const COLORREF want = in ? src.GetPixel(static_cast<int>(fx), static_cast<int>(fy)) : kPaper;
      ASSERT_EQ(dst.GetPixel(x, y), want) << x << "," << y;
    }
  }
}

// Cases push the block off each edge of the destination or the source, read from the source's far
// edge, use zero or negative sizes, and combine int limits so that position plus size would
// overflow int.
INSTANTIATE_TEST_SUITE_P(
    Edges, CRasterDCBlitClip,
    ::testing::Values(ClipBlitCase{0, 0, 5, 4, 0, 0}, ClipBlitCase{-2, -1, 5, 4, 0, 0},
                      ClipBlitCase{3, 4, 5, 4, 0, 0}, ClipBlitCase{1, 1, 5, 4, -2, -3},
                      ClipBlitCase{1, 1, 5, 4, 3, 2}, ClipBlitCase{0, 0, 6, 6, 5, 0},
                      ClipBlitCase{2, 2, 0, 3, 0, 0}, ClipBlitCase{2, 2, -3, -3, 0, 0},
                      ClipBlitCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
                      ClipBlitCase{-1, -1, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                      ClipBlitCase{0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      ClipBlitCase{INT_MAX, INT_MAX, 5, 5, 0, 0},
                      ClipBlitCase{-3, 0, INT_MAX, 2, -2, 1}));

TEST(CRasterDCBlit, OverlappingTransferWithinOneBitmap) {
  CRasterDC dc(8, 1);
  for (int x = 0; x < 8; ++x) dc.SetPixelV(x, 0, static_cast<COLORREF>(x));
  // The copy acts as if the whole source were read first: shifting pixels 0 to 5 right by one
  // gives 0, 0, 1, 2, 3, 4, 5 with pixel 7 kept, rather than repeating 0 along the row.
  dc.BitBlt(1, 0, 6, 1, dc, 0, 0, SRCCOPY);
  const COLORREF want[] = {0, 0, 1, 2, 3, 4, 5, 7};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dc.GetPixel(x, 0), want[x]);
  // Shifting left by two reads pixels 2 to 7, values 1, 2, 3, 4, 5, 7, into 0 to 5; pixels 6 and 7
  // keep 5 and 7.
  dc.BitBlt(0, 0, 6, 1, dc, 2, 0, SRCCOPY);
  const COLORREF back[] = {1, 2, 3, 4, 5, 7, 5, 7};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dc.GetPixel(x, 0), back[x]);
}

TEST(CRasterDCBlit, ASourceWithoutPixelsDoesNothing) {
  CRasterDC dst(4, 4, kPaper);
  CSvgDC recording(4);
  recording.FillSolidRect(0, 0, 4, 4, kInk);
  // The recording surface has no pixel bitmap, so there is nothing to copy.
  dst.BitBlt(0, 0, 4, 4, recording, 0, 0, SRCCOPY);
  CRasterDC empty;
  // An empty default surface as source also leaves the destination as it was, even under SRCAND.
  dst.BitBlt(0, 0, 4, 4, empty, 0, 0, SRCAND);
  EXPECT_EQ(PixelsOf(dst.Bitmap(), kPaper).size(), 16u);
}

// --- Own and viewed bitmaps -----------------------------------------------------------------

TEST(CRasterDCBitmap, ViewsAnExternalBitmap) {
  CBitmap picture(4, 4, kPaper);
  // Built on a caller's bitmap, the surface draws into that bitmap instead of one of its own;
  // Bitmap() and Pixels() both give its address.
  CRasterDC dc(picture);
  EXPECT_EQ(&dc.Bitmap(), &picture);
  EXPECT_EQ(dc.Pixels(), &picture);
  dc.SetPixelV(1, 2, kInk);
  EXPECT_EQ(picture.At(1, 2), kInk);
  // Re-created while viewed: the surface follows.
  picture.Create(8, 6, kFill);
  // The surface's size follows the viewed bitmap after it is re-created.
  EXPECT_EQ(dc.Width(), 8);
  EXPECT_EQ(dc.Height(), 6);
  // The 5 x 5 fill from (6, 4) is clipped to the 8 x 6 bitmap, covering x 6 to 7 by y 4 to 5.
  dc.FillSolidRect(6, 4, 5, 5, kInk);
  EXPECT_EQ(picture.At(7, 5), kInk);

  // Back to its own (empty) bitmap: drawing there is harmless.
  EXPECT_EQ(dc.SelectBitmap(nullptr), &picture);
  // SelectBitmap(nullptr) returned the viewed bitmap and switched back to the surface's own
  // bitmap, which is empty, so the width is 0.
  EXPECT_EQ(dc.Width(), 0);
  dc.FillSolidRect(0, 0, 5, 5, kInk);
  dc.Ellipse(0, 0, 5, 5);
  dc.MoveTo(0, 0);
  dc.LineTo(5, 5);
  dc.SetPixelV(0, 0, kInk);
  dc.BitBlt(0, 0, 2, 2, dc, 0, 0, SRCCOPY);
  dc.TextOut(0, 0, "x");
  // Every drawing call above changed nothing on the empty bitmap, and reads there give
  // CLR_INVALID.
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
  // Selecting away from the own bitmap returns nullptr, and the picture still holds the ink drawn
  // earlier.
  EXPECT_EQ(dc.SelectBitmap(&picture), nullptr);
  EXPECT_EQ(dc.GetPixel(7, 5), kInk);

  // A surface built with a size owns its bitmap, filled with the given colour.
  CRasterDC own(3, 2, kFill);
  EXPECT_EQ(own.Width(), 3);
  EXPECT_EQ(own.GetPixel(2, 1), kFill);
}

}  // namespace
