// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/sphere_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/raster_dc.h"

namespace {

// One probe of a built sphere: its radius, colour, the reverse flag passed to Build, a pixel given
// as an offset from the centre, the image colour expected there and whether the mask marks it
// inside the disc.
struct SphereCase {
  const char* name;
  int r;
  COLORREF colour;
  bool reverse;
  int i, j;  // offset from the centre
  COLORREF image;
  bool inside;
};

class SpherePixels : public ::testing::TestWithParam<SphereCase> {};

TEST_P(SpherePixels, MatchTheShading) {
  const SphereCase& c = GetParam();
  CBitmap target(8, 8);
  CRasterDC dc(target);
  CRender s;
  s.Build(dc, c.r, c.colour, c.reverse);
  // A fatal check: the probes below index at r + i, which is only in range when the square is 2r +
  // 1 wide, e.g. 7 for r = 3 with offsets -3..3.
  ASSERT_EQ(s.size, 2 * c.r + 1);
  EXPECT_EQ(s.image.Width(), s.size);
  EXPECT_EQ(s.mask.Height(), s.size);
  EXPECT_EQ(s.image.At(c.r + c.i, c.r + c.j), c.image);
  // Inside the disc the mask is black and outside it is white, so ANDing the mask onto a scene
  // clears just the disc and the image ORed on top fills it; image pixels outside are expected
  // black so they add nothing.
  EXPECT_EQ(s.mask.At(c.r + c.i, c.r + c.j), c.inside ? 0x000000u : 0xFFFFFFu);
}

// At r = 3 each offset of 3 along an axis sits on the square's edge yet outside the disc, since
// 3*3 is not below 9 as the DrawAt test counts it. r = 0 gives a 1x1 square whose only pixel is
// outside. The reverse cases reuse the colour and positions of their plain twins so only the
// shading differs. Each name field becomes the test's suffix, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    WorkedCases, SpherePixels,
    ::testing::Values(
        SphereCase{"r1_red_single_pixel", 1, 0x0000FF, false, 0, 0, 0x1515F6, true},
        SphereCase{"r1_red_edge_outside", 1, 0x0000FF, false, 1, 0, 0x000000, false},
        SphereCase{"r3_yellow_centre", 3, 0x00FFFF, false, 0, 0, RGB(246, 246, 21), true},
        SphereCase{"r3_yellow_highlight", 3, 0x00FFFF, false, 0, -1, RGB(252, 252, 101), true},
        SphereCase{"r3_yellow_darkest", 3, 0x00FFFF, false, 2, 2, RGB(64, 64, 0), true},
        SphereCase{"r3_right_outside", 3, 0x00FFFF, false, 3, 0, 0x000000, false},
        SphereCase{"r3_left_outside", 3, 0x00FFFF, false, -3, 0, 0x000000, false},
        SphereCase{"r3_top_outside", 3, 0x00FFFF, false, 0, -3, 0x000000, false},
        SphereCase{"r3_bottom_outside", 3, 0x00FFFF, false, 0, 3, 0x000000, false},
        SphereCase{"r3_reverse_centre", 3, 0x00FFFF, true, 0, 0, RGB(249, 249, 21), true},
        SphereCase{"r3_reverse_darkest", 3, 0x00FFFF, true, 2, 2, RGB(135, 135, 0), true},
        SphereCase{"r0_invisible", 0, 0x00FFFF, false, 0, 0, 0x000000, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Every pixel of a signed sphere is the plain sphere's pixel, halved exactly where the sign
// lies; the mask never changes.
struct SignCase {
  const char* name;
  bool plus;
  int r;
  // Takes image coordinates 0..2r, not offsets from the centre; true marks the pixels the sign
  // darkens.
  bool (*inSign)(int x, int y);
};

class SignPixels : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignPixels, HalveExactlyTheSign) {
  const SignCase& c = GetParam();
  CBitmap target(4, 4);
  CRasterDC dc(target);
  CRender plain, sign;
  // Both spheres share radius, colour and reverse flag, so any pixel difference comes from the
  // sign alone.
  plain.Build(dc, c.r, 0xFFC080, false);
  if (c.plus) {
    sign.BuildPlus(dc, c.r, 0xFFC080, false);
  } else {
    sign.BuildMinus(dc, c.r, 0xFFC080, false);
  }
  int halved = 0;
  for (int y = 0; y < plain.size; ++y) {
    for (int x = 0; x < plain.size; ++x) {
      const COLORREF p = plain.image.At(x, y);
      // Each channel is shifted right by one, e.g. 0xFF becomes 0x7F and 0x80 becomes 0x40; black
      // stays black.
      const COLORREF expected =
          c.inSign(x, y) ? RGB(GetRValue(p) >> 1, GetGValue(p) >> 1, GetBValue(p) >> 1) : p;
      ASSERT_EQ(sign.image.At(x, y), expected) << "pixel " << x << "," << y;
      ASSERT_EQ(sign.mask.At(x, y), plain.mask.At(x, y));
      // Only non-black sign pixels are counted, because halving black changes nothing: without
      // this a sign landing wholly outside the disc would pass the loop unseen.
      halved += c.inSign(x, y) && p != 0;
    }
  }
  EXPECT_GT(halved, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, SignPixels,
    ::testing::Values(
        // r = 10: columns 9..11 from row 5 to 15 and rows 9..11 from column 5 to 15.
        SignCase{"plus_r10", true, 10,
                 [](int x, int y) {
                   // For r = 10 the image is 21 wide with its centre at (10, 10), so each arm runs
                   // 5 pixels out from the centre and is 3 pixels thick.
                   return (x >= 9 && x <= 11 && y >= 5 && y <= 15) ||
                          (y >= 9 && y <= 11 && x >= 5 && x <= 15);
                 }},
        // r = 10: rows 9..11, columns 6..14.
        SignCase{"minus_r10", false, 10,
                 [](int x, int y) { return y >= 9 && y <= 11 && x >= 6 && x <= 14; }},
        // r = 4: lo = hi = 4, q = 2; m = 2.
        SignCase{"plus_r4", true, 4,
                 [](int x, int y) {
                   // At r = 4 the centre is (4, 4) in a 9-wide image; the sign is one pixel thick
                   // with arms 2 pixels long.
                   return (x == 4 && y >= 2 && y <= 6) || (y == 4 && x >= 2 && x <= 6);
                 }},
        SignCase{"minus_r4", false, 4, [](int x, int y) { return y == 4 && x >= 2 && x <= 6; }}),
    [](const auto& tp) { return std::string(tp.param.name); });

// DrawAt puts the centre on the given point, so scene (x, y) shows image pixel (x - 10 + 3, y - 10
// + 3). Scene (13, 10) has i = 3, fails i*i + j*j < 9 and keeps the ground, as do square corners
// such as (13, 13).
TEST(CRenderDrawAt, KeepsTheBackgroundInTheCorners) {
  constexpr COLORREF kGround = 0x996633;
  CBitmap scene(20, 20, kGround);
  CRasterDC dc(scene);
  CBitmap screen(4, 4);
  CRasterDC screenDc(screen);
  CRender s;
  s.Build(screenDc, 3, 0x00FFFF, false);
  s.DrawAt(dc, 10, 10);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const int i = x - 10;
      const int j = y - 10;
      const bool inDisc = i * i + j * j < 9;
      const bool inSquare = i >= -3 && i <= 3 && j >= -3 && j <= 3;
      if (inDisc) {
        ASSERT_EQ(dc.GetPixel(x, y), s.image.At(i + 3, j + 3)) << x << "," << y;
      } else {
        ASSERT_EQ(dc.GetPixel(x, y), kGround) << x << "," << y << (inSquare ? " corner" : "");
      }
    }
  }
}

// Centred at (0, 9) in a 10x10 scene, the 7x7 square spans x -3..3 and y 6..12: scene (0, 9) shows
// image (3, 3) and (2, 8) shows (5, 2). Pixels hanging off the left and bottom must be dropped,
// not reappear at column 9 or row 0.
TEST(CRenderDrawAt, ClipsAtTheEdgeWithoutWrapping) {
  CBitmap scene(10, 10, 0x000000);
  CRasterDC dc(scene);
  CRender s;
  s.Build(dc, 3, 0x0000FF, false);
  s.DrawAt(dc, 0, 9);
  EXPECT_EQ(dc.GetPixel(0, 9), s.image.At(3, 3));
  EXPECT_EQ(dc.GetPixel(2, 8), s.image.At(5, 2));
  // Nothing appears on the opposite edges.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(dc.GetPixel(9, k), 0x000000u);
    EXPECT_EQ(dc.GetPixel(k, 0), 0x000000u);
  }
}

TEST(CRenderDrawAt, DoesNothingBeforeTheFirstBuild) {
  CBitmap scene(5, 5, 0x123456);
  CRasterDC dc(scene);
  CRender s;
  s.DrawAt(dc, 2, 2);
  EXPECT_EQ(dc.GetPixel(2, 2), 0x123456u);
}

// A surface that only records which block transfers reach it, as a vector recording would.
class CBlitLog : public CDC {
 public:
  // Keeps each call's destination rectangle and raster op; the source surface and offsets are not
  // kept.
  struct Blit {
    int x, y, w, h;
    RasterOp rop;
  };
  int Width() const override { return 100; }
  int Height() const override { return 100; }
  void Ellipse(int, int, int, int) override {}
  void SetPixelV(int, int, COLORREF) override {}
  // No pixels are stored, so reads report CLR_INVALID.
  COLORREF GetPixel(int, int) const override { return CLR_INVALID; }
  void BitBlt(int x, int y, int w, int h, const CDC&, int, int, RasterOp rop) override {
    blits.push_back({x, y, w, h, rop});
  }
  std::vector<Blit> blits;

 protected:
  void DoFillRect(int, int, int, int, COLORREF) override {}
  void DoLine(int, int, int, int) override {}
  void DoText(int, int, std::string_view) override {}
};

// Radius 5 gives an 11-pixel square whose top-left is the centre minus 5: (35, 25). The mask goes
// in first with AND, clearing the disc while its white corners keep the scene; then the image goes
// in with OR.
TEST(CRenderDrawAt, IsAnAndBlitThenAnOrBlit) {
  CBlitLog log;
  CRender s;
  s.Build(log, 5, 0x00FF00, false);
  s.DrawAt(log, 40, 30);
  ASSERT_EQ(log.blits.size(), 2u);
  EXPECT_EQ(log.blits[0].rop, SRCAND);
  EXPECT_EQ(log.blits[1].rop, SRCPAINT);
  for (const auto& b : log.blits) {
    EXPECT_EQ(b.x, 35);
    EXPECT_EQ(b.y, 25);
    EXPECT_EQ(b.w, 11);
    EXPECT_EQ(b.h, 11);
  }
}

// After rebuilding with r = 2 the size is 5. Row 12 lies 3 above the centre, outside a radius-2
// disc but inside the old radius-8 one, so it must stay black.
TEST(CRenderBuild, RebuildReplacesTheImage) {
  CBitmap scene(30, 30, 0x000000);
  CRasterDC dc(scene);
  CRender s;
  s.Build(dc, 8, 0x0000FF, false);
  s.Build(dc, 2, 0xFF0000, true);
  EXPECT_EQ(s.size, 5);
  EXPECT_EQ(s.radius, 2);
  EXPECT_EQ(s.colour, 0xFF0000u);
  s.DrawAt(dc, 15, 15);
  EXPECT_EQ(dc.GetPixel(15, 15), s.image.At(2, 2));
  EXPECT_EQ(dc.GetPixel(15, 12), 0x000000u);  // the old radius-8 disc left no trace
}

}  // namespace
