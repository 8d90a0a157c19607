// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/thermometer_picture.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "base/catalogue.h"
#include "gfx/raster_dc.h"
#include "gfx/scaled_dc.h"
#include "gfx/text.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kGrey = 0x808080;

constexpr int kTubeTop = 12;  // the closed top: the first row inside the tube
constexpr int kBulbCentreY = 474;
constexpr int kBulbRadius = 20;
constexpr int kLetterHeight = 13;
// The lettering's place: left of the tube, from the scale's top down to the bulb.
constexpr int kLetterLeft = 6;
constexpr int kLetterRight = kThermometerColumnX - 5;  // the cells' right edge
constexpr int kLetterBottom = kBulbCentreY - kBulbRadius + 2;

const CFont& LetterFont() {
  static const CFont font(kLetterHeight, FW_BOLD, "Arial");
  return font;
}

std::string Utf8(char32_t c) {
  std::string out;
  CTextEngine::AppendUtf8(out, c);
  return out;
}

// The word written along the column, turned a quarter anticlockwise so that its right-hand
// end, where a right-to-left word starts, is at the top; `put` is told each inked pixel of
// the turned word at `scale` device pixels to a pixel, from the lettering's corner.
template <typename Put>
void LetterTurned(const std::string& word, double scale, Put put) {
  CBitmap flat(1, 1);
  {
    CScaledDC measure(flat, scale);
    measure.SelectObject(&LetterFont());
    const int length = measure.GetTextExtent(word).cx;
    flat.Create(CScaledDC::DeviceLength(length, scale),
                CScaledDC::DeviceLength(kLetterHeight, scale), 0x000000);
  }
  CScaledDC dc(flat, scale);
  dc.SelectObject(&LetterFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kWhite);
  dc.TextOut(0, 0, word);
  const std::uint32_t white = CBitmap::ToPixel(kWhite);
  for (int v = 0; v < flat.Height(); ++v) {
    const std::uint32_t* row = flat.Row(v);
    for (int u = 0; u < flat.Width(); ++u) {
      if (row[u] == white) put(v, flat.Width() - 1 - u);
    }
  }
}

// The glass, the column and the tick marks.
void PaintBody(CDC& dc) {
  dc.FillSolidRect(0, 0, kThermometerWidth, kThermometerHeight, 0x000000);
  const int left = kThermometerColumnX - 1;
  const int right = kThermometerColumnX + kThermometerColumnWidth;  // outline columns
  const int cx = kThermometerColumnX + kThermometerColumnWidth / 2;

  CPen white(PS_SOLID, 1, kWhite);
  CBrush red(kRed);
  dc.SelectObject(&white);
  dc.SelectObject(&red);
  dc.Ellipse(cx - kBulbRadius, kBulbCentreY - kBulbRadius, cx + kBulbRadius,
             kBulbCentreY + kBulbRadius);

  // The glass: two walls and the closed top.
  dc.MoveTo(left, kTubeTop - 1);
  dc.LineTo(left, kLetterBottom);
  dc.MoveTo(right, kTubeTop - 1);
  dc.LineTo(right, kLetterBottom);
  dc.MoveTo(left, kTubeTop - 1);
  dc.LineTo(right + 1, kTubeTop - 1);

  // The column: grey above the scale's top, red below it down into the bulb.
  const int top = kThermometerScaleTop;
  dc.FillSolidRect(kThermometerColumnX, kTubeTop, kThermometerColumnWidth, top + 1 - kTubeTop,
                   kLightGrey);
  dc.FillSolidRect(kThermometerColumnX, kTubeTop, 1, top + 1 - kTubeTop, kGrey);
  dc.FillSolidRect(kThermometerColumnX, top + 1, kThermometerColumnWidth, kBulbCentreY - top - 1,
                   kRed);

  // Tick marks every 40 rows, right of the tube.
  for (int y = top; y <= top + kThermometerScaleRows; y += 40) {
    dc.MoveTo(right + 3, y);
    dc.LineTo(right + 11, y);
  }
}

// One character under the other: letters 12 rows apart, as they always were, and Chinese
// characters, a full em tall, a row more.
void LetterStacked(CDC& dc, const std::string& word) {
  dc.SelectObject(&LetterFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kWhite);
  int y = kThermometerScaleTop;
  for (char32_t c : CTextEngine::Decode(word)) {
    if (!CTextEngine::IsDrawn(c)) continue;
    dc.DrawText(Utf8(c), RECT{kLetterLeft, y, kLetterRight, y + kLetterHeight},
                DT_CENTER | DT_SINGLELINE);
    y += CTextEngine::ScriptOf(c) == CTextEngine::Script::Han ? kLetterHeight : 12;
  }
}

// The turned word's corner, its top centred in the lettering's width.
constexpr int kTurnedLeft = kLetterLeft + (kLetterRight - kLetterLeft - kLetterHeight) / 2;

CBitmap Paint(double scale, const std::string& word) {
  CBitmap bitmap(CScaledDC::DeviceLength(kThermometerWidth, scale),
                 CScaledDC::DeviceLength(kThermometerHeight, scale), 0x000000);
  CScaledDC dc(bitmap, scale);
  PaintBody(dc);
  if (!ThermometerWordTurned(word)) {
    LetterStacked(dc, word);
    return bitmap;
  }
  // Turned at the picture's own density, pixel by pixel.
  const int x0 = CScaledDC::DeviceLength(kTurnedLeft, scale);
  const int y0 = CScaledDC::DeviceLength(kThermometerScaleTop, scale);
  const int yEnd = std::min(bitmap.Height(), CScaledDC::DeviceLength(kLetterBottom, scale));
  const std::uint32_t white = CBitmap::ToPixel(kWhite);
  LetterTurned(word, scale, [&](int x, int y) {
    if (x0 + x < bitmap.Width() && y0 + y < yEnd) bitmap.Row(y0 + y)[x0 + x] = white;
  });
  return bitmap;
}

std::string ThermometerWord() {
  // TRANSLATORS: written down the thermometer one letter under the other, 12 pixels a letter
  // over its 520-pixel scale: up to about 35 letters fit, but a short word reads best. A word
  // in Arabic script is written whole and turned to run down the scale.
  return C_("thermometer", "temperature");
}

}  // namespace

bool ThermometerWordTurned(const std::string& word) {
  for (char32_t c : CTextEngine::Decode(word)) {
    const CTextEngine::Script script = CTextEngine::ScriptOf(c);
    if (script == CTextEngine::Script::Arabic || script == CTextEngine::Script::Hebrew) {
      return true;
    }
  }
  return false;
}

void PaintThermometer(CDC& dc) {
  PaintBody(dc);
  const std::string word = ThermometerWord();
  if (!ThermometerWordTurned(word)) {
    LetterStacked(dc, word);
    return;
  }
  LetterTurned(word, 1.0, [&dc](int x, int y) {
    if (kThermometerScaleTop + y < kLetterBottom) {
      dc.SetPixelV(kTurnedLeft + x, kThermometerScaleTop + y, kWhite);
    }
  });
}

const CBitmap& ThermometerPicture(double scale) {
  return ThermometerPicture(scale, ThermometerWord());
}

const CBitmap& ThermometerPicture(double scale, const std::string& word) {
  // A window meets a handful of densities at most (one per screen it visits), and a language
  // or two.
  static std::map<std::pair<double, std::string>, CBitmap> pictures;
  auto key = std::make_pair(scale, word);
  auto it = pictures.find(key);
  if (it == pictures.end()) it = pictures.emplace(key, Paint(scale, word)).first;
  return it->second;
}
