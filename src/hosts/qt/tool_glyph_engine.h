// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The tool bar's pictures, drawn as vector art at whatever size and pixel density the
// button asks for: a small picture on a light grey ground with its caption word below it
// and, for the first button of a group, the group's word above it.
#pragma once

#include <QFont>
#include <QIconEngine>

#include "app/resource_tables.h"

class QPainter;

class CToolGlyphEngine : public QIconEngine {
 public:
  explicit CToolGlyphEngine(ToolButton button) : button_(std::move(button)) {}

  // Paints glyph `button.glyph` into `rect`; the drawing is laid out on a 48 x 48 grid and
  // scaled to the rectangle.
  static void Paint(QPainter& painter, const QRectF& rect, const ToolButton& button,
                    bool enabled = true);

  // The face of the words written above and below a glyph, in the 48 x 48 grid's units; each
  // word has the grid's whole width.
  static QFont WordFont();

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  // Drawn at device pixels, so the glyphs stay crisp on high-density screens.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;
  QIconEngine* clone() const override { return new CToolGlyphEngine(button_); }
  QString key() const override { return QStringLiteral("molarium-tool-glyph"); }

 private:
  ToolButton button_;
};
