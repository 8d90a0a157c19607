// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The main window's client area: a mid-grey ground with the scene square in the middle.
// The scene arrives as a finished bitmap once per tick and is shown as it is, without a copy.
// Sizes and clicks are reported in device pixels, so the scene is drawn at the screen's full
// resolution.
#pragma once

#include <QWidget>
#include <functional>

#include "gfx/gdi.h"

class CViewWidget : public QWidget {
 public:
  explicit CViewWidget(QWidget* parent = nullptr);

  // Shows `scene` at the square's corner; the bitmap must stay valid until the next call.
  void Present(const CBitmap& scene, const RECT& square);
  // Forgets the scene (the square is shown grey until the next Present).
  void Clear();

  // A line saying what to do next, drawn in the grey around the scene (over the scene's foot
  // when the margins have no room for it); empty for none.
  void SetHint(const QString& text);
  QString Hint() const { return hint_; }
  // Where the hint is drawn, in logical pixels; empty while there is none.
  QRect HintRect() const;

  // The client area in device pixels.
  int DeviceWidth() const;
  int DeviceHeight() const;

  std::function<void(int cx, int cy)> onResize;        // device pixels
  std::function<void(int x, int y)> onLeftButtonDown;  // device pixels
  // The window system asked for a repaint (the area was uncovered), not a new frame.
  std::function<void()> onExposed;

  // How many frames were shown, for tests and measurements.
  long long PresentCount() const { return presents_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QRectF LogicalSquare() const;
  // The hint's box and whether it lies over the scene.
  QRect HintBox(bool* overScene) const;
  void ReportSize();

  const CBitmap* scene_ = nullptr;
  RECT square_{};
  bool framePending_ = false;
  long long presents_ = 0;
  int reportedCx_ = -1;
  int reportedCy_ = -1;
  bool screenWatched_ = false;
  QString hint_;
};
