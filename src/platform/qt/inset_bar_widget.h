// The inset bar's client area: the program paints the magnified views of picked particles
// and the key box onto it every tick. Its pixels are kept, so the bar repaints itself.
#pragma once

#include <QWidget>

#include "platform/host.h"
#include "platform/raster_dc.h"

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
  int height_;
  CRasterDC dc_;
};
