// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/picture_control.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

CPictureControl::CPictureControl(const QRect& geometry, bool sunken, COLORREF ground,
                                 QWidget* parent)
    : QFrame(parent), ground_(ground) {
  if (sunken) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
  }
  setGeometry(geometry);
  size_ = contentsRect().size();
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  Surface();
}

double CPictureControl::Density() const {
  return devicePixelRatioF() * zoom_;
}

void CPictureControl::SetZoom(int zoom, const QRect& geometry) {
  // A zoom below 1 is held at 1, so the density never shrinks below the screen's own ratio.
  zoom_ = std::max(1, zoom);
  setGeometry(geometry);
  // Dropping the surface makes Surface rebuild the bitmap at the new density; its pictures must be
  // drawn again afterwards.
  dc_.reset();
  Surface();
  update();
}

CDC& CPictureControl::Surface() {
  const double scale = Density();
  // The bitmap is rebuilt only when the density has changed, for instance when the widget moves to
  // a screen with another pixel ratio.
  if (!dc_ || dc_->Scale() != scale) {
    bitmap_.Create(CScaledDC::DeviceLength(size_.width(), scale),
                   CScaledDC::DeviceLength(size_.height(), scale), ground_);
    dc_ = std::make_unique<CScaledDC>(bitmap_, scale);
  }
  return *dc_;
}

void CPictureControl::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (bitmap_.Empty()) return;
  // The bitmap's 0xFFRRGGBB pixels are exactly Qt's RGB32 layout: wrap them, no copy; one
  // bitmap pixel to one device pixel.
  QImage image(reinterpret_cast<const uchar*>(bitmap_.Data()), bitmap_.Width(), bitmap_.Height(),
               bitmap_.Width() * 4, QImage::Format_RGB32);
  // With scale 4 and zoom 2, the ratio is 2, so a size_ of 100 by 50 shows at 200 by 100 logical
  // pixels: zoom times its size.
  image.setDevicePixelRatio(dc_->Scale() / zoom_);
  QPainter p(this);
  p.drawImage(contentsRect().topLeft(), image);
}
