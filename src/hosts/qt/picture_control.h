// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A static control that shows pixels the program paints: the counters of some panels and the
// thermometer. The program draws in the picture's own pixels through a surface over the
// control's bitmap, which is kept at the screen's device pixels so the picture is drawn
// sharp at any scale; the widget shows that bitmap as it is, without copying it.
#pragma once

#include <QFrame>
#include <memory>

#include "gfx/scaled_dc.h"

class CPictureControl : public QFrame {
 public:
  // `sunken` gives the control a sunken edge around the pixels (the counters); without it
  // the pixels fill the whole control (the thermometer).
  CPictureControl(const QRect& geometry, bool sunken, COLORREF ground, QWidget* parent);

  // The surface over the control's pixels; its size is the area inside the edge, in the
  // picture's pixels. The bitmap behind is made anew, blank, when the density has changed.
  CDC& Surface();
  // The device pixels last drawn.
  const CBitmap& Bitmap() const { return bitmap_; }
  // Shows what was drawn.
  void Present() { update(); }
  // Shows the picture `zoom` times larger, drawn anew at that size, at `geometry`. The
  // surface is blank until the program draws on it again.
  void SetZoom(int zoom, const QRect& geometry);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double Density() const;

  COLORREF ground_;
  QSize size_;  // the picture's own pixels
  int zoom_ = 1;
  CBitmap bitmap_;
  std::unique_ptr<CScaledDC> dc_;
};
