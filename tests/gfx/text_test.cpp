// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "canvas_art.h"
#include "gfx/raster_dc.h"

namespace {

const CFont kOverlayFont{30, FW_BOLD, "Arial"};

// The ink pixels' bounding box, or an empty RECT if none.
RECT InkBox(const CBitmap& b, COLORREF ink) {
  RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.At(x, y) != ink) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
    }
  }
  return r.left > r.right ? RECT{} : r;
}

int Count(const CBitmap& b, COLORREF c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) n += b.At(x, y) == c;
  }
  return n;
}

class CTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CTextEngine::Global().Find(kOverlayFont)) GTEST_SKIP() << "no fonts on this machine";
  }
};

TEST_F(CTextTest, ArialResolvesToItsMetricTwinWithTheCellHeightAsked) {
  CTextEngine::Face* bold = CTextEngine::Global().Find(kOverlayFont);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->Ascent() + bold->Descent(), 30);
  EXPECT_EQ(bold->Height(), 30);
  EXPECT_TRUE(bold->Bold());
  EXPECT_EQ(bold->Family(), "Liberation Sans");
  // The ascent is the larger share of the cell, as in any Latin font.
  EXPECT_GT(bold->Ascent(), 2 * bold->Descent());
  // The em is smaller than the cell: the cell adds the font's own line spacing.
  EXPECT_LT(bold->EmSize(), 30.0);
  EXPECT_GT(bold->EmSize(), 20.0);

  for (int height : {8, 16, 17, 40}) {
    CTextEngine::Face* face = CTextEngine::Global().Find(CFont(height, FW_NORMAL, "Arial"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Ascent() + face->Descent(), height);
    EXPECT_FALSE(face->Bold());
  }
  // Other names find their best match; nothing is refused.
  EXPECT_NE(CTextEngine::Global().Find(CFont(20, FW_BOLD, "Arial Black")), nullptr);
  EXPECT_NE(CTextEngine::Global().Find(CFont(20, FW_NORMAL, "No Such Face 123")), nullptr);
  // The same font is the same cached face.
  EXPECT_EQ(CTextEngine::Global().Find(CFont(30, FW_BOLD, "Arial")), bold);
}

TEST_F(CTextTest, BoldIsWiderThanNormal) {
  CRasterDC dc(1, 1);
  const CFont normal(30, FW_NORMAL, "Arial");
  dc.SelectObject(&normal);
  const SIZE n = dc.GetTextExtent("Hydrogen");
  dc.SelectObject(&kOverlayFont);
  const SIZE b = dc.GetTextExtent("Hydrogen");
  EXPECT_GT(b.cx, n.cx);
  EXPECT_EQ(b.cy, 30);
  EXPECT_EQ(n.cy, 30);
}

// The text's cell has its top-left corner at the given point: in opaque mode exactly the cell
// is filled with the background colour, and the ink sits on the baseline at top + ascent.
TEST_F(CTextTest, TextOutPutsTheCellTopLeftAtThePoint) {
  CRasterDC dc(200, 60, kPaper);
  dc.SelectObject(&kOverlayFont);
  dc.SetBkColor(kFill);
  dc.SetTextColor(kInk);
  const SIZE extent = dc.GetTextExtent("HI 12");
  dc.TextOut(17, 9, "HI 12");
  CTextEngine::Face* face = CTextEngine::Global().Find(kOverlayFont);
  const CBitmap& b = dc.Bitmap();
  // Everything drawn lies in the cell, and the cell is fully covered.
  const int covered = Count(b, kFill) + Count(b, kInk);
  EXPECT_EQ(covered, extent.cx * extent.cy);
  EXPECT_EQ(b.At(17, 9), kFill);
  EXPECT_EQ(b.At(17 + extent.cx - 1, 9 + extent.cy - 1), kFill);
  EXPECT_EQ(b.At(16, 9), kPaper);
  EXPECT_EQ(b.At(17, 8), kPaper);
  EXPECT_EQ(b.At(17 + extent.cx, 9), kPaper);
  EXPECT_EQ(b.At(17, 9 + extent.cy), kPaper);
  // "H", "I", "1" and "2" stand on the baseline.
  const RECT ink = InkBox(b, kInk);
  EXPECT_EQ(ink.bottom, 9 + face->Ascent());
  EXPECT_GE(ink.top, 9);
  EXPECT_GT(ink.left, 17);
  EXPECT_LT(ink.right, 17 + extent.cx);
}

TEST_F(CTextTest, TransparentModeLeavesTheBackground) {
  CRasterDC opaque(120, 40, kPaper);
  CRasterDC transparent(120, 40, kPaper);
  for (CRasterDC* dc : {&opaque, &transparent}) {
    dc->SetBkColor(kFill);
    dc->SetTextColor(kInk);
    dc->SelectObject(&kOverlayFont);
  }
  transparent.SetBkMode(TRANSPARENT);
  opaque.TextOut(5, 5, "42");
  transparent.TextOut(5, 5, "42");
  EXPECT_EQ(Count(transparent.Bitmap(), kFill), 0);
  EXPECT_GT(Count(opaque.Bitmap(), kFill), 0);
  // The same ink either way.
  EXPECT_EQ(Count(transparent.Bitmap(), kInk), Count(opaque.Bitmap(), kInk));
  EXPECT_EQ(InkBox(transparent.Bitmap(), kInk), InkBox(opaque.Bitmap(), kInk));
}

// After FillSolidRect the background colour is the fill's, so opaque text carries it.
TEST_F(CTextTest, OpaqueTextAfterFillSolidRectHasTheFillBehindIt) {
  CRasterDC dc(100, 40, kPaper);
  dc.FillSolidRect(0, 0, 100, 20, kBlack);
  dc.SetTextColor(kInk);
  dc.TextOut(2, 22, "ab");
  EXPECT_GT(Count(dc.Bitmap(), kBlack), 100 * 20);
}

TEST_F(CTextTest, ExtentsAddUp) {
  CRasterDC dc(1, 1);
  dc.SelectObject(&kOverlayFont);
  EXPECT_EQ(dc.GetTextExtent("").cx, 0);
  EXPECT_EQ(dc.GetTextExtent("").cy, 30);
  EXPECT_EQ(dc.GetTextExtent("ab").cx, dc.GetTextExtent("a").cx + dc.GetTextExtent("b").cx);
  EXPECT_GT(dc.GetTextExtent("W").cx, dc.GetTextExtent("i").cx);
  // Control characters take no room.
  EXPECT_EQ(dc.GetTextExtent("a\tb\x01").cx, dc.GetTextExtent("ab").cx);
}

TEST_F(CTextTest, DrawTextCentresEachLineAndStartsAtTheTop) {
  CRasterDC dc(420, 80, kPaper);
  dc.SelectObject(&kOverlayFont);
  dc.SetBkColor(kFill);
  const RECT rect{0, 10, 420, 90};
  const int drawn = dc.DrawText("GREEN MOLECULE\nproduct", rect, DT_CENTER | DT_VCENTER);
  EXPECT_EQ(drawn, 60);
  const int w1 = dc.GetTextExtent("GREEN MOLECULE").cx;
  const int w2 = dc.GetTextExtent("product").cx;
  // Each line's background cell, centred in the rectangle, one under the other from the top.
  const int x1 = (420 - w1) / 2;
  const int x2 = (420 - w2) / 2;
  const CBitmap& b = dc.Bitmap();
  EXPECT_EQ(b.At(x1, 10), kFill);
  EXPECT_EQ(b.At(x1 - 1, 10), kPaper);
  EXPECT_EQ(b.At(x1 + w1 - 1, 39), kFill);
  EXPECT_EQ(b.At(x1 + w1, 39), kPaper);
  EXPECT_EQ(b.At(x2, 40), kFill);
  EXPECT_EQ(b.At(x2 - 1, 40), kPaper);
  EXPECT_EQ(b.At(x2 + w2 - 1, 40), kFill);
  EXPECT_EQ(b.At(x2 + w2, 40), kPaper);
  // The second line runs past the bitmap's bottom (rows 40..69 of 80 fit, so all of it
  // shows); nothing above the rectangle's top.
  for (int x = 0; x < 420; ++x) ASSERT_EQ(b.At(x, 9), kPaper);
}

TEST_F(CTextTest, DrawTextSingleLineCentresVertically) {
  CRasterDC dc(200, 100, kPaper);
  dc.SelectObject(&kOverlayFont);
  dc.SetBkColor(kFill);
  const RECT rect{20, 10, 180, 90};  // 80 high: the 30-pixel cell starts 25 down
  dc.DrawText("42", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT fill = InkBox(dc.Bitmap(), kFill);
  EXPECT_EQ(fill.top, 35);
  EXPECT_EQ(fill.bottom, 65);
  const int w = dc.GetTextExtent("42").cx;
  EXPECT_EQ(fill.left, 20 + (160 - w) / 2);
  EXPECT_EQ(fill.right, 20 + (160 - w) / 2 + w);

  // Without DT_CENTER: left-aligned.
  CRasterDC left(200, 100, kPaper);
  left.SelectObject(&kOverlayFont);
  left.SetBkColor(kFill);
  left.DrawText("42", rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(InkBox(left.Bitmap(), kFill).left, 20);
}

TEST_F(CTextTest, DrawTextClipsToItsRectangle) {
  CRasterDC dc(200, 100, kPaper);
  dc.SelectObject(&kOverlayFont);
  dc.SetBkColor(kFill);
  dc.SetTextColor(kInk);
  const RECT rect{50, 40, 70, 50};
  dc.DrawText("WWWWWW\nWWW", rect, DT_CENTER);
  const CBitmap& b = dc.Bitmap();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (!PtInRect(rect, x, y)) {
        ASSERT_EQ(b.At(x, y), kPaper) << x << "," << y;
      }
    }
  }
  EXPECT_GT(Count(b, kInk), 0);
}

TEST_F(CTextTest, TextOffTheBitmapIsClipped) {
  CRasterDC dc(30, 30, kPaper);
  dc.SelectObject(&kOverlayFont);
  dc.SetTextColor(kInk);
  for (auto [x, y] : {std::pair{-20, -15}, std::pair{25, 20}, std::pair{INT32_MIN, INT32_MIN},
                      std::pair{INT32_MAX, INT32_MAX}, std::pair{INT32_MAX - 3, 0}}) {
    dc.TextOut(x, y, "Wide text");
    dc.DrawText("Wide\ntext", RECT{x, y, INT32_MAX, INT32_MAX}, DT_CENTER);
  }
  EXPECT_GT(Count(dc.Bitmap(), kInk), 0);
}

struct DecodeCase {
  const char* name;
  std::string in;
  std::u32string out;
};

class CTextDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CTextDecode, AnyBytesDecodeToCharacters) {
  EXPECT_EQ(CTextEngine::Decode(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CTextDecode,
    ::testing::Values(DecodeCase{"Ascii", "He 2", U"He 2"},
                      DecodeCase{"Utf8Latin1", "Caf\xC3\xA9", U"Caf\u00E9"},
                      DecodeCase{"RawLatin1", "Caf\xE9", U"Caf\u00E9"},
                      DecodeCase{"Micro", "\xC2\xB5m", U"\u00B5m"},
                      DecodeCase{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      DecodeCase{"Truncated", "a\xE2\x82", U"a\u00E2\u0082"},
                      DecodeCase{"Overlong", "\xC0\xAF", U"\u00C0\u00AF"},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
                      DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},
                      DecodeCase{"LoneContinuation", "\x80x", U"\u0080x"},
                      DecodeCase{"EmbeddedNul", std::string("a\0b", 3),
                                 std::u32string(U"a\0b", 3)}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return p.param.name; });

TEST_F(CTextTest, Latin1AndUtf8DrawTheSame) {
  CRasterDC a(100, 40, kPaper), b(100, 40, kPaper);
  for (CRasterDC* dc : {&a, &b}) {
    dc->SelectObject(&kOverlayFont);
    dc->SetTextColor(kInk);
  }
  a.TextOut(2, 2, "Caf\xC3\xA9");
  b.TextOut(2, 2, "Caf\xE9");
  EXPECT_EQ(Art(a.Bitmap()), Art(b.Bitmap()));
  EXPECT_GT(Count(a.Bitmap(), kInk), 0);
  // Broken input draws something and never reads past the end.
  a.TextOut(2, 2, std::string_view("\xF0\x9F", 2));
}

// With no font on the system, text is skipped and one warning is printed. Fontconfig reads
// its configuration once per process, so this runs in a fresh child with an empty one.
TEST(CTextNoFont, TextIsSkippedWithOneWarning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = testing::TempDir();
  const std::string conf = dir + "/molarium-no-fonts.conf";
  {
    std::ofstream f(conf);
    f << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir
      << "/molarium-fc-cache</cachedir></fontconfig>\n";
  }
  const std::string log = dir + "/molarium-no-fonts.log";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        if (!std::freopen(log.c_str(), "w", stderr)) std::_Exit(10);
        CRasterDC dc(100, 40, kPaper);
        dc.SetBkColor(kFill);
        dc.TextOut(2, 2, "Hello");
        const SIZE extent = dc.GetTextExtent("Hello");
        dc.SelectObject(&kOverlayFont);
        dc.DrawText("Key\nbox", RECT{0, 0, 100, 40}, DT_CENTER);
        std::fflush(stderr);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        int warnings = 0;
        for (std::size_t at = s.find("no usable font"); at != std::string::npos;
             at = s.find("no usable font", at + 1)) {
          ++warnings;
        }
        const bool untouched = Count(dc.Bitmap(), kPaper) == 100 * 40;
        std::_Exit(warnings == 1 && untouched && extent.cx == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
