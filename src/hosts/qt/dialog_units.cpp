// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "app/resource_tables.h"

namespace {

bool IsDialogFont(const std::string& face) {
  return face.empty() || face == "MS Shell Dlg" || face == "MS Sans Serif";
}

bool HasText(const DialogTemplate& tmpl) {
  for (const auto& c : tmpl.controls) {
    if (!c.caption.empty() || c.kind == ControlKind::Browser) return true;
  }
  return false;
}

}  // namespace

int CDialogUnits::MulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

CDialogUnits CDialogUnits::ForFont(const QFont& font) {
  const QFontMetrics fm(font);
  const int width =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return CDialogUnits((width / 26 + 1) / 2, fm.height());
}

QFont CDialogUnits::TemplateFont(const DialogTemplate& tmpl, int zoom) {
  if (IsDialogFont(tmpl.font)) {
    QFont font = QApplication::font();
    if (zoom > 1) {
      if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * zoom);
      } else {
        font.setPixelSize(font.pixelSize() * zoom);
      }
    }
    return font;
  }
  // The faces a template names are not ours to ship; the panels are drawn, and measured, in
  // the free face the program installs with it, so every machine lays them out alike. A
  // heavy face becomes its bold.
  const QString face = QString::fromStdString(tmpl.font);
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPointSize((tmpl.pointSize > 0 ? tmpl.pointSize : 8) * std::max(1, zoom));
  if (face.contains(QLatin1String("Black")) || face.contains(QLatin1String("Bold"))) {
    font.setWeight(QFont::Bold);
  }
  return font;
}

CDialogUnits CDialogUnits::ForTemplate(const DialogTemplate& tmpl, int zoom) {
  zoom = std::max(1, zoom);
  if (IsDialogFont(tmpl.font) && !HasText(tmpl)) return CDialogUnits(6 * zoom, 13 * zoom, zoom);
  CDialogUnits units = ForFont(TemplateFont(tmpl, zoom));
  units.zoom_ = zoom;
  // Pictures keep their bitmaps' pixel sizes. Every bar in the same font takes units large
  // enough for each of its pictures (and the picture's edge) to fit the place its template
  // gives it, so no picture is cut or covers a neighbour, and all those bars keep one scale.
  for (const DialogTemplate& bar : DialogBars()) {
    if (bar.font != tmpl.font || bar.pointSize != tmpl.pointSize) continue;
    for (const ControlTemplate& c : bar.controls) {
      const PictureSize size = PictureSizeOf(c.bitmap);
      if (size.Empty()) continue;
      const int edge = c.kind == ControlKind::Picture ? 2 * kPictureEdge : 0;
      while (units.X(c.cx) < size.width * zoom + edge) ++units.baseX_;
      while (units.Y(c.cy) < size.height * zoom + edge) ++units.baseY_;
    }
  }
  return units;
}

QRect CDialogUnits::PictureRect(const ControlTemplate& c) const {
  const PictureSize size = PictureSizeOf(c.bitmap);
  if (size.Empty()) return Rect(c.x, c.y, c.cx, c.cy);
  const int edge = c.kind == ControlKind::Picture ? 2 * kPictureEdge : 0;
  return QRect(X(c.x), Y(c.y), size.width * zoom_ + edge, size.height * zoom_ + edge);
}
