// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/program.h"
#include "gfx/raster_dc.h"

namespace {

constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kFace = 0xD4D0C8;
constexpr COLORREF kOrange = 0x0080FF;

// A raster scene of w x h pixels.
struct CCanvas {
  CCanvas(int w, int h, COLORREF fill = 0) : bitmap(w, h, fill), dc(bitmap), square{0, 0, w, h} {}
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.At(x, y) == c;
    }
    return n;
  }
  int CountIn(int l, int t, int r, int b, COLORREF c) const {
    int n = 0;
    for (int y = t; y < b; ++y) {
      for (int x = l; x < r; ++x) n += bitmap.At(x, y) == c;
    }
    return n;
  }
  CBitmap bitmap;
  CRasterDC dc;
  RECT square;
};

// A scene whose every pixel tells where it is, so copies can be traced back.
COLORREF SceneColour(int x, int y) {
  return RGB(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8));
}
void PaintScene(CCanvas& c) {
  for (int y = 0; y < c.bitmap.Height(); ++y) {
    for (int x = 0; x < c.bitmap.Width(); ++x) c.dc.SetPixelV(x, y, SceneColour(x, y));
  }
}

TEST(DrawBackground, FillsAndSelectsTheContrastPen) {
  for (bool reverse : {false, true}) {
    CCanvas c(20, 10, 0x123456);
    CProgram p;
    p.reverseContrast = reverse;
    const CPen* before = c.dc.GetCurrentPen();
    EXPECT_EQ(p.DrawBackground(c.dc, c.square), before);
    const COLORREF ground = reverse ? 0xFFFFFF : 0x000000;
    EXPECT_EQ(c.Count(ground), 200);
    EXPECT_EQ(c.dc.GetCurrentPen(), reverse ? &p.blackPen : &p.whitePen);
    EXPECT_EQ(c.dc.GetBkColor(), ground);
  }
}

TEST(DrawFlash, ATenthOfTheSceneOnFiveFrames) {
  CCanvas c(600, 600);
  CProgram p;
  p.flashFrames = 5;
  p.flashX = 0.5;
  p.flashY = 0.5;
  for (int frame = 0; frame < 6; ++frame) {
    c.dc.FillSolidRect(0, 0, 600, 600, 0x000000);
    p.DrawFlash(c.dc, c.square);
    if (frame < 5) {
      EXPECT_EQ(p.flashFrames, 4 - frame);
      EXPECT_EQ(c.dc.GetBkColor(), 0x0000FFu);
      EXPECT_EQ(c.dc.GetCurrentBrush(), &p.flashBrush);
      EXPECT_TRUE(c.dc.GetCurrentPen()->IsNull());
      // The disc lies in the box (240, 240)-(360, 360), and touches its sides.
      EXPECT_EQ(c.CountIn(0, 0, 600, 240, kOrange), 0);
      EXPECT_EQ(c.CountIn(0, 360, 600, 600, kOrange), 0);
      EXPECT_EQ(c.CountIn(0, 0, 240, 600, kOrange), 0);
      EXPECT_EQ(c.CountIn(360, 0, 600, 600, kOrange), 0);
      EXPECT_EQ(c.bitmap.At(300, 300), kOrange);
      EXPECT_EQ(c.bitmap.At(300, 241), kOrange);
      EXPECT_EQ(c.bitmap.At(241, 300), kOrange);
      EXPECT_EQ(c.bitmap.At(241, 241), 0x000000u);  // a disc, not a square
    } else {
      EXPECT_EQ(c.Count(kOrange), 0);
      EXPECT_EQ(p.flashFrames, 0);
    }
  }
}

TEST(DrawFlash, TakesItsRadiusFromTheCallerAndScalesYByTheWidth) {
  CCanvas c(400, 200);
  CProgram p;
  p.flashFrames = 1;
  p.flashX = 0.25;
  p.flashY = 0.25;  // 0.25 of the width: row 100
  p.DrawFlash(c.dc, c.square, 20);
  EXPECT_EQ(c.bitmap.At(100, 100), kOrange);
  EXPECT_EQ(c.bitmap.At(100, 82), kOrange);
  EXPECT_EQ(c.CountIn(0, 0, 400, 79, kOrange), 0);
  EXPECT_EQ(c.CountIn(0, 121, 400, 200, kOrange), 0);
}

// The inner and outer corner marks: 4 x (4 + 4) + 4 x (7 + 7) pixels, none shared.
TEST(DrawMarkers, BracketsTheKeyParticleInTheContrastColour) {
  for (bool reverse : {false, true}) {
    CCanvas c(100, 100);
    CProgram p;
    p.reverseContrast = reverse;
    p.DrawBackground(c.dc, c.square);
    CAtom* a = p.AddAtom(0);
    a->x = 0.505;
    a->y = 0.5;
    p.keyAtom = a;
    p.pickMode = PickKey;
    p.DrawMarkers(c.dc, c.square);
    const COLORREF ink = reverse ? 0x000000 : 0xFFFFFF;
    EXPECT_EQ(c.Count(ink), 88);
    // Top-left corner of the particle at (50, 50): the inner mark from (38, 34) via (34, 34)
    // to (34, 38), the outer from (40, 33) via (33, 33) to (33, 40); end points unpainted.
    for (auto [x, y] : {std::pair{38, 34},
                        {35, 34},
                        {34, 34},
                        {34, 37},
                        {40, 33},
                        {33, 33},
                        {33, 39},
                        {66, 66},
                        {62, 66},
                        {66, 63},
                        {67, 67},
                        {60, 67},
                        {67, 61}}) {
      EXPECT_EQ(c.bitmap.At(x, y), ink) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{34, 38}, {33, 40}, {39, 34}, {66, 62}, {67, 60}, {50, 50}}) {
      EXPECT_NE(c.bitmap.At(x, y), ink) << x << "," << y;
    }
  }
}

TEST(DrawMarkers, NumbersLabelsAtTheLowerRightOfTheirBrackets) {
  for (bool reverse : {false, true}) {
    CCanvas c(300, 300);
    CProgram p;
    p.reverseContrast = reverse;
    p.DrawBackground(c.dc, c.square);
    for (double x : {0.2, 0.5, 0.8}) {
      CAtom* a = p.AddAtom(0);
      a->x = x;
      a->y = 0.3;
      p.labelled.push_back(a);
    }
    p.keyAtom = p.labelled[0];  // ignored in label mode
    p.pickMode = PickLabel;
    const CFont* font = c.dc.GetCurrentFont();
    p.DrawMarkers(c.dc, c.square);
    const COLORREF ink = reverse ? 0x000000 : 0xFFFFFF;
    int previous = 0;
    for (int x : {60, 150, 240}) {
      // Brackets, plus the number's ink in its cell at (X + 16, Y + 14).
      const int number = c.CountIn(x + 16, 90 + 14, x + 46, 90 + 50, ink);
      EXPECT_GT(number, 10) << x;
      EXPECT_NE(number, previous);  // "1", "2" and "3" differ
      previous = number;
    }
    EXPECT_EQ(c.dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(c.dc.GetCurrentFont(), font);  // the overlay font is selected back out
  }
}

// A large particle gets brackets that clear its rim; where its reach cannot be told the
// brackets keep their smallest size. The particle is a disc of radius 40 on a 400-pixel scene.
TEST(DrawMarkers, BracketsClearALargeParticleOrKeepTheirSmallestSize) {
  const struct {
    const char* row;
    bool reverse;
    double x, y;
    bool crowd;  // the whole scene in the particle's colour: no background within reach
    bool flash;  // a reaction flash behind the particle
  } kCases[] = {
      {"alone", false, 0.5, 0.5, false, false},
      {"reverse contrast", true, 0.5, 0.5, false, false},
      {"cut by the left edge", false, 0.05, 0.5, false, false},
      {"on a flash", false, 0.5, 0.5, false, true},
      {"in a crowd", false, 0.5, 0.5, true, false},
  };
  constexpr int kBracketsSmallest = 16;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    CCanvas canvas(400, 400);
    CProgram p;
    p.reverseContrast = c.reverse;
    p.DrawBackground(canvas.dc, canvas.square);
    const COLORREF particle = 0x800080;
    const int x = static_cast<int>(c.x * 400);
    const int y = static_cast<int>(c.y * 400);
    if (c.flash) {
      p.flashFrames = 5;
      p.flashX = c.x;
      p.flashY = c.y;
      p.DrawFlash(canvas.dc, canvas.square, 100);  // wider than the particle
    }
    if (c.crowd) {
      canvas.dc.FillSolidRect(0, 0, 400, 400, particle);
    } else {
      CBrush brush(particle);
      canvas.dc.SelectObject(&brush);
      canvas.dc.SelectObject(CPen::Null());
      canvas.dc.Ellipse(x - 40, y - 40, x + 41, y + 41);
      canvas.dc.SelectObject(c.reverse ? &p.blackPen : &p.whitePen);
    }
    CAtom* a = p.AddAtom(0);
    a->x = c.x;
    a->y = c.y;
    p.keyAtom = a;
    p.pickMode = PickKey;
    p.DrawMarkers(canvas.dc, canvas.square);
    const COLORREF ink = c.reverse ? 0x000000 : 0xFFFFFF;
    // The lower right corner marks, found along the diagonal: 4 to 7 pixels clear of the rim,
    // or at 16 in the crowd.
    int corner = 1;
    while (corner < 200 && canvas.bitmap.At(x + corner, y + corner) != ink) ++corner;
    if (c.crowd) {
      EXPECT_EQ(corner, kBracketsSmallest);
    } else {
      EXPECT_GE(corner, 40 + 4);
      EXPECT_LE(corner, 40 + 7);
    }
    if (!c.crowd) {
      int onDisc = 0;
      for (int yy = y - 40; yy <= y + 40; ++yy) {
        for (int xx = std::max(0, x - 40); xx <= x + 40; ++xx) {
          const int dx = xx - x;
          const int dy = yy - y;
          onDisc += dx * dx + dy * dy < 40 * 40 && canvas.bitmap.At(xx, yy) == ink;
        }
      }
      EXPECT_EQ(onDisc, 0);
    }
  }
}

TEST(DrawMarkers, DrawsNothingWithoutAPickMode) {
  CCanvas c(100, 100);
  CProgram p;
  p.DrawBackground(c.dc, c.square);
  p.keyAtom = p.AddAtom(0);
  p.labelled.push_back(p.keyAtom);
  p.DrawMarkers(c.dc, c.square);
  EXPECT_EQ(c.Count(0x000000), 100 * 100);
}

struct InsetCase {
  const char* name;
  int w, h;  // scene size
  double x, y;
  bool grey;  // wholly grey
};

class DrawInsetTest : public ::testing::TestWithParam<InsetCase> {};

TEST_P(DrawInsetTest, CopiesTheSceneWindowAndGreysTheRest) {
  const InsetCase& t = GetParam();
  CCanvas scene(t.w, t.h);
  PaintScene(scene);
  CCanvas bar(700, 90, kFace);
  CProgram p;
  CAtom* a = p.AddAtom(0);
  a->x = t.x;
  a->y = t.y;
  const int index = 2;
  const int x0 = 85 * index + 5;
  p.DrawInset(bar.dc, scene.dc, a, index, scene.square);
  const int px = static_cast<int>(t.w * t.x);
  const int py = static_cast<int>(t.h * t.y);
  for (int iy = 0; iy < 80; ++iy) {
    for (int ix = 0; ix < 80; ++ix) {
      const int sx = px - 40 + ix;
      const int sy = py - 40 + iy;
      const bool inScene = !t.grey && sx >= 0 && sy >= 0 && sx < t.w && sy < t.h;
      ASSERT_EQ(bar.bitmap.At(x0 + ix, 5 + iy), inScene ? SceneColour(sx, sy) : kGrey)
          << "inset pixel " << ix << "," << iy;
    }
  }
  // Nothing outside the inset is touched.
  EXPECT_EQ(bar.Count(kFace), 700 * 90 - 80 * 80);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DrawInsetTest,
    ::testing::Values(InsetCase{"inside", 600, 600, 0.5, 0.5, false},
                      // Pixel (30, 200): a grey band 10 wide, then scene columns 0..69.
                      InsetCase{"left_edge", 600, 600, 30.5 / 600, 200.5 / 600, false},
                      InsetCase{"top_edge", 600, 600, 0.5, 12.5 / 600, false},
                      InsetCase{"right_edge", 600, 600, 590.5 / 600, 0.5, false},
                      InsetCase{"bottom_edge", 600, 600, 0.5, 0.999, false},
                      InsetCase{"top_left_corner", 600, 600, 0.001, 0.001, false},
                      InsetCase{"bottom_right_corner", 300, 200, 0.99, 0.99, false},
                      InsetCase{"exactly_on_the_right_window_edge", 600, 600, 560.5 / 600, 0.5,
                                false},
                      InsetCase{"x_of_one", 600, 600, 1.0, 0.5, true},
                      InsetCase{"negative_y", 600, 600, 0.5, -0.01, true},
                      InsetCase{"scene_narrower_than_an_inset", 79, 600, 0.5, 0.5, true},
                      InsetCase{"scene_lower_than_an_inset", 600, 60, 0.5, 0.5, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(DrawInset, NoParticleIsGrey) {
  CCanvas scene(200, 200);
  CCanvas bar(700, 90, kFace);
  CProgram p;
  p.DrawInset(bar.dc, scene.dc, nullptr, 0, scene.square);
  EXPECT_EQ(bar.CountIn(5, 5, 85, 85, kGrey), 6400);
}

// The inset bar of the host, over a raster surface as a headless host would give.
class CTestInsetBar : public IInsetBar {
 public:
  CTestInsetBar(int w, int h) : canvas(w, h, kFace) {}
  CDC* GetDC() override {
    ++gets;
    return &canvas.dc;
  }
  void ReleaseDC() override { ++releases; }
  CCanvas canvas;
  int gets = 0;
  int releases = 0;
};

class CGasProgram : public CProgram {
 public:
  std::string GetParticleInfo() const override { return "GAS ATOM\nmonatomic"; }
};

class InsetBarTest : public ::testing::Test {
 protected:
  InsetBarTest() : scene(600, 600), bar(700, 90) {
    host.insetBar = &bar;
    p.SetHost(&host);
    PaintScene(scene);
    for (double x : {0.2, 0.5, 0.8}) {
      CAtom* a = p.AddAtom(0);
      a->x = x;
      a->y = 0.5;
    }
  }
  // Dark ink inside the key box's white interior.
  int KeyInk() const { return 416 * 76 - bar.canvas.CountIn(92, 7, 508, 83, 0xFFFFFF); }

  CCanvas scene;
  CTestInsetBar bar;
  CProgramHost host;
  CGasProgram p;
};

TEST_F(InsetBarTest, KeyModeShowsTheInsetAndTheKeyBox) {
  p.pickMode = PickKey;
  p.keyAtom = p.atoms[1].get();
  EXPECT_TRUE(p.insetBitmapPending);
  p.DrawInsetBar(scene.dc, scene.square);
  EXPECT_EQ(bar.gets, 1);
  EXPECT_EQ(bar.releases, 1);
  EXPECT_FALSE(p.insetBitmapPending);
  EXPECT_EQ(p.insetBitmap.Width(), 420);
  EXPECT_EQ(p.insetBitmap.Height(), 80);
  // Inset 0 shows the window around pixel (300, 300).
  EXPECT_EQ(bar.canvas.bitmap.At(5, 5), SceneColour(260, 260));
  EXPECT_EQ(bar.canvas.bitmap.At(84, 84), SceneColour(339, 339));
  // The key box: a 2-pixel black border round a white box with the text in black.
  EXPECT_EQ(bar.canvas.CountIn(90, 5, 510, 7, 0x000000), 840);
  EXPECT_EQ(bar.canvas.CountIn(90, 83, 510, 85, 0x000000), 840);
  EXPECT_EQ(bar.canvas.CountIn(90, 5, 92, 85, 0x000000), 160);
  EXPECT_EQ(bar.canvas.CountIn(508, 5, 510, 85, 0x000000), 160);
  EXPECT_GT(KeyInk(), 100);
  // Text starts at the top of its rectangle (y = 10 in the box, 15 on the bar) and is centred.
  EXPECT_EQ(bar.canvas.CountIn(92, 7, 508, 15, 0xFFFFFF), 416 * 8);
  EXPECT_EQ(bar.canvas.CountIn(92, 7, 150, 83, 0xFFFFFF), 58 * 76);
  EXPECT_EQ(bar.canvas.CountIn(450, 7, 508, 83, 0xFFFFFF), 58 * 76);
  // The strip to the right is the bar's face, and so is the margin above.
  EXPECT_EQ(bar.canvas.CountIn(515, 5, 680, 85, kFace), 165 * 80);
  EXPECT_EQ(bar.canvas.CountIn(0, 0, 700, 5, kFace), 700 * 5);
}

TEST_F(InsetBarTest, KeyBoxIsEmptyWithoutAKeyAndCoversOldInk) {
  p.pickMode = PickKey;
  p.keyAtom = p.atoms[0].get();
  p.DrawInsetBar(scene.dc, scene.square);
  ASSERT_GT(KeyInk(), 0);
  p.Pick(0.5, 0.95);  // empty space
  p.DrawInsetBar(scene.dc, scene.square);
  EXPECT_EQ(KeyInk(), 0);
  EXPECT_EQ(bar.canvas.CountIn(5, 5, 85, 85, kGrey), 6400);
}

TEST_F(InsetBarTest, LabelModeShowsEightInsetsWithFaceGaps) {
  // Leave a key box behind, then switch to labels: the insets and gaps paint over it.
  p.pickMode = PickKey;
  p.keyAtom = p.atoms[0].get();
  p.DrawInsetBar(scene.dc, scene.square);
  p.pickMode = PickLabel;
  p.labelled = {p.atoms[2].get(), p.atoms[0].get(), p.atoms[1].get()};
  p.DrawInsetBar(scene.dc, scene.square);
  const int centres[] = {480, 120, 300};
  for (int i = 0; i < 8; ++i) {
    const int x0 = 85 * i + 5;
    if (i < 3) {
      EXPECT_EQ(bar.canvas.bitmap.At(x0 + 40, 45), SceneColour(centres[i], 300)) << i;
    } else {
      EXPECT_EQ(bar.canvas.CountIn(x0, 5, x0 + 80, 85, kGrey), 6400) << i;
    }
    if (i < 7) {
      EXPECT_EQ(bar.canvas.CountIn(x0 + 80, 5, x0 + 85, 85, kFace), 400) << i;
    }
  }
  EXPECT_EQ(bar.canvas.CountIn(0, 5, 5, 85, kFace), 400);
}

TEST_F(InsetBarTest, ASceneWiderThanTheBarStillFindsTheFace) {
  CCanvas wide(800, 800);
  bar.canvas.dc.FillSolidRect(85, 5, 600, 80, 0x0000FF);
  p.pickMode = PickLabel;
  p.DrawInsetBar(wide.dc, wide.square);  // the face sample (798, 3) is beyond the bar
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(bar.canvas.CountIn(85 * (i + 1), 5, 85 * (i + 1) + 5, 85, kFace), 400) << i;
  }
}

TEST_F(InsetBarTest, NothingIsPaintedWithoutAPickModeOrABar) {
  p.DrawInsetBar(scene.dc, scene.square);
  EXPECT_EQ(bar.gets, 0);
  EXPECT_EQ(bar.canvas.Count(kFace), 700 * 90);
  p.pickMode = PickKey;
  p.SetHost(nullptr);
  p.DrawInsetBar(scene.dc, scene.square);
  EXPECT_EQ(bar.canvas.Count(kFace), 700 * 90);
  EXPECT_TRUE(p.insetBitmapPending);
}

}  // namespace
