// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The inset bar's client area: the program paints the magnified views of picked particles
// and the key box onto it every tick. Its pixels are kept at the screen's device pixels, so
// the bar repaints itself and the close-ups are as sharp as the scene they show.
#pragma once

#include <QWidget>
#include <memory>

#include "framework/host.h"
#include "gfx/scaled_dc.h"

class CInsetBarWidget : public QWidget, public IInsetBar {
 public:
  // `height` is the bar's height in pixels (from its template).
  CInsetBarWidget(int height, QWidget* parent = nullptr);

  CDC* GetDC() override;
  void ReleaseDC() override;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A new, blank surface at the widget's size and density.
  void Recreate();

  int height_;
  CBitmap bitmap_;
  std::unique_ptr<CScaledDC> dc_;
};
