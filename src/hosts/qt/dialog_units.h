// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Converts the dialog units of a template into pixels. A dialog unit is a quarter of the
// template font's average character width horizontally and an eighth of its height
// vertically, so a panel keeps the proportions it was laid out with whatever font the
// system resolves.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

struct DialogTemplate;
struct ControlTemplate;

class CDialogUnits {
 public:
  // `zoom`: the whole factor Large Controls enlarges the bars by (pictures included).
  CDialogUnits(int baseX, int baseY, int zoom = 1) : baseX_(baseX), baseY_(baseY), zoom_(zoom) {}

  // Base units measured on `font`: the average width of the 52 Latin letters, rounded, and
  // the font's line height.
  static CDialogUnits ForFont(const QFont& font);
  // The font a template names, as close as this system has it. "MS Shell Dlg" and
  // "MS Sans Serif" stand for the desktop's own dialog font.
  static QFont TemplateFont(const DialogTemplate& tmpl, int zoom = 1);
  // Base units for a template. A template without any text (the thermometer bar) has the
  // classic units of its 8-point dialog font, so the surface it frames keeps the size of the
  // picture drawn on it.
  static CDialogUnits ForTemplate(const DialogTemplate& tmpl, int zoom = 1);

  // The sunken edge around a counter picture, in pixels on each side.
  static constexpr int kPictureEdge = 1;

  int BaseX() const { return baseX_; }
  int BaseY() const { return baseY_; }
  int Zoom() const { return zoom_; }

  int X(int du) const { return MulDiv(du, baseX_, 4); }
  int Y(int du) const { return MulDiv(du, baseY_, 8); }
  QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
  QSize Size(int cx, int cy) const { return QSize(X(cx), Y(cy)); }
  // A picture control at its template position, at its bitmap's pixel size times the zoom
  // (plus its edge);
  // a control without a known bitmap fills its template rectangle.
  QRect PictureRect(const ControlTemplate& c) const;

 private:
  // a * b / c rounded to the nearest integer.
  static int MulDiv(int a, int b, int c);

  int baseX_;
  int baseY_;
  int zoom_;
};
