// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The graph panel on Qt: a dock at the bottom (or the right) holding the surface the program
// paints its counts over time on, with the Copy and Save as CSV buttons beneath it. The
// surface is kept at the widget's size in device pixels, so the lines are drawn crisply.
#pragma once

#include <QWidget>
#include <functional>

#include "framework/host.h"
#include "gfx/raster_dc.h"

class QDockWidget;
class QPushButton;

// The drawing surface: shows its bitmap as it is and reports a new size.
class CGraphSurface : public QWidget {
 public:
  explicit CGraphSurface(QWidget* parent = nullptr);

  int DeviceWidth() const;
  int DeviceHeight() const;
  // The surface at the widget's present size (re-created, blank, when the size changed).
  CRasterDC& Surface();
  const CBitmap& Bitmap() const { return dc_.Bitmap(); }

  // The size changed in device pixels: the picture needs painting again.
  std::function<void()> onResize;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CRasterDC dc_;
};

class CGraphPanel : public QWidget, public IGraphPanel {
 public:
  // `dock` holds the panel; showing the panel shows the dock.
  explicit CGraphPanel(QDockWidget* dock);

  void Show(bool shown) override;
  bool IsShown() const override;
  CDC* BeginPaint() override;
  void EndPaint() override;
  int PixelScale() const override;
  // Large Controls: the graph's text and lines, and its buttons, `zoom` times larger.
  void SetZoom(int zoom);
  // The buttons' words and the dock's title in the catalogue's current language.
  void Retranslate();

  CGraphSurface& GraphSurface() const { return *surface_; }
  QPushButton& CopyButton() const { return *copy_; }
  QPushButton& SaveButton() const { return *save_; }

  // A button was pressed: its command id.
  std::function<void(int id)> onCommand;
  // The surface has a new size and shows nothing until painted.
  std::function<void()> onResize;

 private:
  QDockWidget* dock_;
  CGraphSurface* surface_;
  QPushButton* copy_;
  QPushButton* save_;
  int zoom_ = 1;
};
