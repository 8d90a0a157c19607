// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Arabic and Chinese scene text: the glyphs the engine draws, and where, against HarfBuzz's
// own shaping of the same strings in the same face; the visual order of right-to-left lines
// with numbers and formulas in them; and Latin text drawn as it always was.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "canvas_art.h"
#include "gfx/raster_dc.h"
#include "gfx/text.h"

namespace {

const CFont kOverlayFont{30, FW_BOLD, "Arial"};  // scene labels and the particle key
const CFont kGraphFont{14, FW_NORMAL, "Arial"};

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) CTextEngine::AppendUtf8(out, c);
  return out;
}

// HarfBuzz's shaping of `text`, opened by the test itself from the face's file at its size.
struct HbGlyph {
  unsigned index;
  long x;
  long y;
};
std::vector<HbGlyph> HbShape(FT_Library library, CTextEngine::Face& face, std::u32string_view text,
                             bool rtl, hb_script_t script, const char* language) {
  FT_Face ft = nullptr;
  EXPECT_EQ(FT_New_Face(library, face.File().c_str(), face.FileIndex(), &ft), 0);
  if (!ft) return {};
  FT_Set_Char_Size(ft, 0, face.CharSize(), 72, 72);
  hb_font_t* font = hb_ft_font_create_referenced(ft);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                      static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, script);
  hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<HbGlyph> out;
  long pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({info[i].codepoint, pen + pos[i].x_offset, pos[i].y_offset});
    pen += pos[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  FT_Done_Face(ft);
  return out;
}

struct ShapeCase {
  const char* name;
  std::u32string text;
  bool rtl;
  hb_script_t script;
  const char* language;
  const char* family;  // the face the text must come from
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class CShaping : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void SetUp() override {
    if (!CTextEngine::Global().Find(kOverlayFont)) GTEST_SKIP() << "no fonts on this machine";
    ASSERT_EQ(FT_Init_FreeType(&library_), 0);
  }
  void TearDown() override {
    if (library_) FT_Done_FreeType(library_);
  }
  FT_Library library_ = nullptr;
};

// Electron Structure's element name and a particle key's caption, in Arabic and Chinese: the
// engine draws HarfBuzz's glyphs at HarfBuzz's places, from the script's Noto face at the
// scene font's em size, and the pixels on the bitmap are exactly those glyphs there.
TEST_P(CShaping, DrawsHarfBuzzGlyphsAtHarfBuzzPlaces) {
  const ShapeCase& c = GetParam();
  for (const CFont* font : {&kOverlayFont, &kGraphFont}) {
    SCOPED_TRACE(font->Height());
    CTextEngine::Face* face = CTextEngine::Global().Find(*font);
    ASSERT_NE(face, nullptr);
    const CTextEngine::Line line = face->Layout(c.text);
    ASSERT_FALSE(line.glyphs.empty());
    EXPECT_EQ(line.rtl, c.rtl);
    const int slot = line.glyphs[0].slot;
    CTextEngine::Face* drawn = face->SlotFace(slot);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->Family(), c.family)
        << "the " << c.family << " face is missing: tools/setup.sh installs it";
    EXPECT_EQ(drawn->CharSize(), std::lround(face->EmSize() * 64));

    const std::vector<HbGlyph> want =
        HbShape(library_, *drawn, c.text, c.rtl, c.script, c.language);
    ASSERT_EQ(line.glyphs.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(line.glyphs[i].slot, slot) << i;
      EXPECT_EQ(line.glyphs[i].index, want[i].index) << i;
      EXPECT_EQ(line.glyphs[i].x, want[i].x) << i;
      EXPECT_EQ(line.glyphs[i].y, want[i].y) << i;
    }

    // The bitmap: each of HarfBuzz's glyphs, rendered by FreeType in two levels from the
    // test's own copy of the face, at its rounded place on the line's baseline.
    constexpr int kX = 5, kY = 3;
    const int width = static_cast<int>((line.advance >> 6) + 20);
    const int height = face->Height() + 20;
    CRasterDC dc(width, height, kPaper);
    dc.SelectObject(font);
    dc.SetTextColor(kInk);
    dc.TextOut(kX, kY, Utf8(c.text));
    CRasterDC expected(width, height, kPaper);
    FT_Face ft = nullptr;
    ASSERT_EQ(FT_New_Face(library_, drawn->File().c_str(), drawn->FileIndex(), &ft), 0);
    FT_Set_Char_Size(ft, 0, drawn->CharSize(), 72, 72);
    int inked = 0;
    for (const HbGlyph& g : want) {
      ASSERT_EQ(FT_Load_Glyph(ft, g.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO), 0);
      ASSERT_EQ(FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_MONO), 0);
      const FT_Bitmap& bm = ft->glyph->bitmap;
      const int left = kX + static_cast<int>((g.x + 32) >> 6) + ft->glyph->bitmap_left;
      const int top =
          kY + face->Ascent() - static_cast<int>((g.y + 32) >> 6) - ft->glyph->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          if ((bm.buffer[row * bm.pitch + (col >> 3)] >> (7 - (col & 7))) & 1) {
            expected.SetPixelV(left + static_cast<int>(col), top + static_cast<int>(row), kInk);
            ++inked;
          }
        }
      }
    }
    FT_Done_Face(ft);
    EXPECT_GT(inked, 20);
    EXPECT_EQ(Art(dc.Bitmap()), Art(expected.Bitmap()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    SceneTexts, CShaping,
    ::testing::Values(
        // "Sodium", Electron Structure's element name.
        ShapeCase{"ArabicElementName", U"\u0635\u0648\u062F\u064A\u0648\u0645", true,
                  HB_SCRIPT_ARABIC, "ar", "Noto Sans Arabic"},
        ShapeCase{"ChineseElementName", U"\u94A0", false, HB_SCRIPT_HAN, "zh-cn",
                  "Noto Sans CJK SC"},
        // "Water molecule", a particle key's caption: two joined words and a space.
        ShapeCase{"ArabicKeyCaption", U"\u062C\u0632\u064A\u0621 \u0645\u0627\u0621", true,
                  HB_SCRIPT_ARABIC, "ar", "Noto Sans Arabic"},
        ShapeCase{"ChineseKeyCaption", U"\u6C34\u5206\u5B50", false, HB_SCRIPT_HAN, "zh-cn",
                  "Noto Sans CJK SC"}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return p.param.name; });

// The visual order of mixed lines, left to right, as the characters they came from: Arabic
// words read from the right, numbers and formulas inside them from the left.
struct OrderCase {
  const char* name;
  std::u32string text;
  std::u32string visual;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class CBidiOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CBidiOrder, NumbersAndFormulasStayLeftToRight) {
  const OrderCase& c = GetParam();
  const std::vector<std::uint8_t> levels = CTextEngine::BidiLevels(c.text, nullptr);
  std::u32string visual;
  for (std::size_t i : CTextEngine::VisualOrder(levels)) visual.push_back(c.text[i]);
  EXPECT_EQ(Utf8(visual), Utf8(c.visual));
}

// Arabic words: "sodium" (S), "water" (M), "mass" (K).
#define S U"\u0635\u0648\u062F\u064A\u0648\u0645"
#define S_ U"\u0645\u0648\u064A\u062F\u0648\u0635"
#define M U"\u0645\u0627\u0621"
#define M_ U"\u0621\u0627\u0645"
#define K U"\u0643\u062A\u0644\u0629"
#define K_ U"\u0629\u0644\u062A\u0643"
INSTANTIATE_TEST_SUITE_P(
    Lines, CBidiOrder,
    ::testing::Values(OrderCase{"Latin", U"Na+ ion (+1)", U"Na+ ion (+1)"},
                      OrderCase{"ArabicWord", S, S_},
                      OrderCase{"ArabicThenFormula", S U" Na", U"Na " S_},
                      OrderCase{"FormulaFirst", U"H2O " M, M_ U" H2O"},
                      // A Latin stretch stays whole, numbers in it too.
                      OrderCase{"FormulaAndNumberInside", K U" H2O = 18 g " M,
                                M_ U" H2O = 18 g " K_},
                      OrderCase{"NumberBetweenWords", K U" 18 " M, M_ U" 18 " K_},
                      OrderCase{"DecimalNumber", K U" 22.99", U"22.99 " K_},
                      // Brackets in a right-to-left run are drawn mirrored: ")+1(" shows
                      // "(+1)"; the sign stays before the digit.
                      OrderCase{"ChargeInBrackets", S U" (+1)", U")+1( " S_},
                      OrderCase{"NegativeNumber", K U" -5", U"-5 " K_},
                      OrderCase{"Ions", S U" Na+ Ca2+ Cl-", U"Na+ Ca2+ Cl- " S_}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });
#undef S
#undef S_
#undef M
#undef M_
#undef K
#undef K_

// The same order on the bitmap: in "mass H2O = 18 g water" the engine puts the Latin stretch
// left to right between the two Arabic words, which read from the right.
TEST(CShapingMixed, ArabicLineWithFormulaAndNumberIsDrawnInVisualOrder) {
  CTextEngine::Face* face = CTextEngine::Global().Find(kOverlayFont);
  if (!face) GTEST_SKIP() << "no fonts on this machine";
  const std::u32string text =
      U"\u0643\u062A\u0644\u0629 H2O = 18 g \u0645\u0627\u0621";  // mass ... water
  const CTextEngine::Line line = face->Layout(text);
  EXPECT_TRUE(line.rtl);
  // Latin glyphs come from the asked face in the plain way: their places, left to right.
  std::vector<long> latin;
  long firstArabic = -1;
  long lastArabic = -1;
  int arabicGlyphs = 0;
  for (const CTextEngine::Placed& p : line.glyphs) {
    if (p.slot == 0) {
      latin.push_back(p.x);
    } else {
      if (firstArabic < 0) firstArabic = p.x;
      lastArabic = p.x;
      ++arabicGlyphs;
    }
  }
  // "H2O = 18 g" between the words; the spaces either side go with the Arabic words.
  const std::u32string order = U"H2O = 18 g";
  ASSERT_EQ(latin.size(), order.size());
  EXPECT_EQ(arabicGlyphs, 9);  // four letters, three, and two spaces
  // "water" (the last word) is leftmost, "mass" (the first) rightmost.
  EXPECT_LT(firstArabic, latin.front());
  EXPECT_GT(lastArabic, latin.back());
  // Each Latin glyph one whole-pixel advance after the last.
  long pen = latin.front();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(latin[i], pen) << i;
    pen += 64L * face->GetGlyph(order[i]).advance;
  }
}

// Latin text keeps the plain way, one glyph after the other by whole-pixel advances, with no
// kerning: alone, beside Chinese, and beside Arabic, "AVATAR Today" has the same pixels.
TEST(CShapingLatin, LatinPixelsAreTheSameAloneAndInMixedLines) {
  CTextEngine::Face* face = CTextEngine::Global().Find(kOverlayFont);
  if (!face) GTEST_SKIP() << "no fonts on this machine";
  const std::string latin = "AVATAR Today";
  const int latinWidth = face->Width(CTextEngine::Decode(latin));
  long sum = 0;
  for (char c : latin) sum += face->GetGlyph(static_cast<unsigned char>(c)).advance;
  EXPECT_EQ(latinWidth, sum);

  CRasterDC alone(400, 40, kPaper);
  alone.SelectObject(&kOverlayFont);
  alone.SetTextColor(kInk);
  alone.TextOut(0, 0, latin);
  // Chinese after the Latin text: the Latin part starts the line.
  CRasterDC chinese(500, 40, kPaper);
  chinese.SelectObject(&kOverlayFont);
  chinese.SetTextColor(kInk);
  chinese.TextOut(0, 0, latin + Utf8(U"\u94A0"));
  // Arabic first in a right-to-left line: the Latin part starts the line on the left.
  CRasterDC arabic(500, 40, kPaper);
  arabic.SelectObject(&kOverlayFont);
  arabic.SetTextColor(kInk);
  arabic.TextOut(0, 0, Utf8(U"\u0635\u0648\u062F\u064A\u0648\u0645 ") + latin);
  for (CRasterDC* mixed : {&chinese, &arabic}) {
    CRasterDC left(latinWidth, 40, kPaper);
    left.BitBlt(0, 0, latinWidth, 40, *mixed, 0, 0, SRCCOPY);
    CRasterDC aloneLeft(latinWidth, 40, kPaper);
    aloneLeft.BitBlt(0, 0, latinWidth, 40, alone, 0, 0, SRCCOPY);
    EXPECT_EQ(Art(left.Bitmap()), Art(aloneLeft.Bitmap()));
  }
}

// With no face for Arabic or Chinese on the system, each script is warned of once, with the
// package that brings one, and the text is still drawn: its Latin part as always, the rest as
// the face's missing-glyph boxes. Fontconfig reads its configuration once per process, so this
// runs in a fresh child that knows only the Latin face's folder.
TEST(CShapingNoFont, AMissingScriptIsWarnedOfOnceAndTheTextStillDrawn) {
  CTextEngine::Face* latin = CTextEngine::Global().Find(kOverlayFont);
  if (!latin) GTEST_SKIP() << "no fonts on this machine";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = testing::TempDir();
  const std::string conf = dir + "/molarium-latin-only.conf";
  {
    std::ofstream f(conf);
    f << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
      << latin->File().substr(0, latin->File().rfind('/')) << "</dir><cachedir>" << dir
      << "/molarium-fc-latin-cache</cachedir></fontconfig>\n";
  }
  const std::string log = dir + "/molarium-latin-only.log";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        if (!std::freopen(log.c_str(), "w", stderr)) std::_Exit(10);
        CTextEngine engine;
        CTextEngine::Face* face = engine.Find(kOverlayFont);
        if (!face) std::_Exit(11);
        for (int i = 0; i < 2; ++i) {
          face->Layout(U"\u0635\u0648\u062F\u064A\u0648\u0645 Na");
          face->Layout(U"\u94A0 \u6C34\u5206\u5B50");
        }
        const CTextEngine::Line line = face->Layout(U"\u0635\u0648\u062F Na");
        std::fflush(stderr);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        auto count = [&s](const std::string& what) {
          int n = 0;
          for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) {
            ++n;
          }
          return n;
        };
        // Three Arabic letters as the face's boxes, a space, and "Na", all inked but the space.
        const bool drawn =
            line.glyphs.size() == 6 && line.advance > 0 &&
            std::all_of(line.glyphs.begin(), line.glyphs.end(),
                        [](const CTextEngine::Placed& p) { return p.slot == 0; }) &&
            std::count_if(line.glyphs.begin(), line.glyphs.end(), [](const CTextEngine::Placed& p) {
              return std::count(p.glyph->ink.begin(), p.glyph->ink.end(), 1) > 0;
            }) == 5;
        std::_Exit(count("warning:") == 2 && count("fonts-noto-core") == 1 &&
                           count("fonts-noto-cjk") == 1 && drawn
                       ? 0
                       : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
