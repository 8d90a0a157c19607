// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/thermometer_picture.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/catalogue.h"
#include "gfx/scaled_dc.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kGrey = 0x808080;

constexpr int kTubeTop = 12;  // the closed top: the first row inside the tube
constexpr int kBulbCentreY = 474;
constexpr int kBulbRadius = 20;

// The characters of a UTF-8 text, each with the bytes that follow it (so that a letter of
// any script keeps its bytes together).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80 && !out.empty()) {
      out.back() += static_cast<char>(c);
    } else {
      out.emplace_back(1, static_cast<char>(c));
    }
  }
  return out;
}

CBitmap Paint(double scale) {
  CBitmap bitmap(CScaledDC::DeviceLength(kThermometerWidth, scale),
                 CScaledDC::DeviceLength(kThermometerHeight, scale), 0x000000);
  CScaledDC dc(bitmap, scale);
  PaintThermometer(dc);
  return bitmap;
}

}  // namespace

void PaintThermometer(CDC& dc) {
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
  const int wallBottom = kBulbCentreY - kBulbRadius + 2;
  dc.MoveTo(left, kTubeTop - 1);
  dc.LineTo(left, wallBottom);
  dc.MoveTo(right, kTubeTop - 1);
  dc.LineTo(right, wallBottom);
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

  // "temperature" written downwards, one letter under the other, left of the tube.
  CFont font(13, FW_BOLD, "Arial");
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kWhite);
  // TRANSLATORS: written down the thermometer one letter under the other, 12 pixels a letter
  // over its 520-pixel scale: up to about 35 letters fit, but a short word reads best.
  const std::string word = C_("thermometer", "temperature");
  int y = top;
  for (const std::string& c : Characters(word)) {
    dc.DrawText(c, RECT{6, y, left - 4, y + 13}, DT_CENTER | DT_SINGLELINE);
    y += 12;
  }
}

const CBitmap& ThermometerPicture(double scale) {
  // A window meets a handful of densities at most (one per screen it visits), and the
  // lettering is the language's.
  static std::map<std::pair<double, std::string>, CBitmap> pictures;
  const std::pair<double, std::string> key{scale, catalogue::CurrentLanguage()};
  auto it = pictures.find(key);
  if (it == pictures.end()) it = pictures.emplace(key, Paint(scale)).first;
  return it->second;
}
