// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/thermometer_picture.h"

#include <map>
#include <string>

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

CBitmap Paint(double scale) {
  CBitmap bitmap(CScaledDC::DeviceLength(kThermometerWidth, scale),
                 CScaledDC::DeviceLength(kThermometerHeight, scale), 0x000000);
  CScaledDC dc(bitmap, scale);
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
  for (char c : word) {
    dc.DrawText(std::string(1, c), RECT{6, y, left - 4, y + 13}, DT_CENTER | DT_SINGLELINE);
    y += 12;
  }
  return bitmap;
}

}  // namespace

const CBitmap& ThermometerPicture(double scale) {
  // A window meets a handful of densities at most (one per screen it visits).
  static std::map<double, CBitmap> pictures;
  auto it = pictures.find(scale);
  if (it == pictures.end()) it = pictures.emplace(scale, Paint(scale)).first;
  return it->second;
}
