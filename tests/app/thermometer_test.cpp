// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The thermometer's word in a form its script reads: Latin letters and Chinese characters
// one under the other, an Arabic word written whole, its letters joined, and turned to run
// down the column.
#include <gtest/gtest.h>

#include <string>

#include "app/thermometer_picture.h"
#include "gfx/raster_dc.h"
#include "gfx/text.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
const CFont kLetters{13, FW_BOLD, "Arial"};
// The lettering's place: left of the tube, from the scale's top down to the bulb.
constexpr RECT kColumn{6, kThermometerScaleTop, kThermometerColumnX - 5, 450};

// The white pixels of `b` inside `r`, as rows of '#' and '.', from `r`'s corner.
std::string Ink(const CBitmap& b, const RECT& r) {
  std::string s;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) s += b.At(x, y) == kWhite ? '#' : '.';
    s += '\n';
  }
  return s;
}

// The word as a line of text, drawn by the scene's engine, white on black.
CBitmap Flat(const std::string& word) {
  CRasterDC measure(1, 1);
  measure.SelectObject(&kLetters);
  CBitmap bitmap(measure.GetTextExtent(word).cx, 13, 0x000000);
  CRasterDC flat(bitmap);
  flat.SelectObject(&kLetters);
  flat.SetBkMode(TRANSPARENT);
  flat.SetTextColor(kWhite);
  flat.TextOut(0, 0, word);
  return bitmap;
}

class ThermometerLettering : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CTextEngine::Global().Find(kLetters)) GTEST_SKIP() << "no fonts on this machine";
  }
};

TEST_F(ThermometerLettering, ArabicIsTheWholeWordTurnedToReadDownwards) {
  const std::string word =
      "\xD8\xAF\xD8\xB1\xD8\xAC\xD8\xA9 \xD8\xA7\xD9\x84\xD8\xAD\xD8\xB1"
      "\xD8\xA7\xD8\xB1\xD8\xA9";  // "temperature"
  EXPECT_TRUE(ThermometerWordTurned(word));
  const CBitmap& picture = ThermometerPicture(1.0, word);
  const CBitmap flat = Flat(word);
  const int length = flat.Width();
  ASSERT_GT(length, 40);
  ASSERT_LT(length, kColumn.bottom - kColumn.top);
  // The line turned a quarter anticlockwise: its right-hand end, where the word begins, at
  // the top; its top to the left, centred in the lettering's width.
  const int x0 = kColumn.left + (kColumn.right - kColumn.left - 13) / 2;
  CRasterDC want(kColumn.right - kColumn.left, kColumn.bottom - kColumn.top, 0x000000);
  for (int v = 0; v < 13; ++v) {
    for (int u = 0; u < length; ++u) {
      if (flat.At(u, v) == kWhite) {
        want.SetPixelV(x0 - kColumn.left + v, length - 1 - u, kWhite);
      }
    }
  }
  EXPECT_EQ(Ink(picture, kColumn), Ink(want.Bitmap(), RECT{0, 0, want.Width(), want.Height()}));
}

TEST_F(ThermometerLettering, ChineseAndLatinStandOneUnderTheOther) {
  const struct {
    std::string word;
    std::u32string characters;
    int step;
  } cases[] = {
      {"\xE6\xB8\xA9\xE5\xBA\xA6", U"\u6E29\u5EA6", 13},  // "temperature"
      {"temperature", U"temperature", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_FALSE(ThermometerWordTurned(c.word));
    const CBitmap& picture = ThermometerPicture(1.0, c.word);
    // Each character centred in its own cell, the cells `step` rows apart.
    CRasterDC want(kThermometerWidth, kThermometerHeight, 0x000000);
    want.SelectObject(&kLetters);
    want.SetBkMode(TRANSPARENT);
    want.SetTextColor(kWhite);
    int y = kColumn.top;
    for (char32_t ch : c.characters) {
      std::string text;
      if (ch < 0x80) {
        text = std::string(1, static_cast<char>(ch));
      } else {
        text = {static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
                static_cast<char>(0x80 | (ch & 0x3F))};
      }
      want.DrawText(text, RECT{6, y, kColumn.right, y + 13}, DT_CENTER | DT_SINGLELINE);
      y += c.step;
    }
    EXPECT_EQ(Ink(picture, kColumn), Ink(want.Bitmap(), kColumn));
    EXPECT_NE(Ink(picture, kColumn).find('#'), std::string::npos);
  }
}

}  // namespace
