// A static control that shows pixels the program paints: the counters of some panels and the
// thermometer. The program draws through a CDC over the control's own bitmap; the widget
// shows that bitmap as it is, without copying it.
#pragma once

#include <QFrame>

#include "platform/raster_dc.h"

class CPictureControl : public QFrame {
 public:
  // `sunken` gives the control a sunken edge around the pixels (the counters); without it
  // the pixels fill the whole control (the thermometer).
  CPictureControl(const QRect& geometry, bool sunken, COLORREF ground, QWidget* parent);

  // The surface over the control's pixels; its size is the area inside the edge.
  CRasterDC& Surface() { return dc_; }
  // Shows what was drawn.
  void Present() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CRasterDC dc_;
};
