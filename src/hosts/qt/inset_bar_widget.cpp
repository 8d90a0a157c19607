// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/inset_bar_widget.h"

#include <QImage>
#include <QPainter>

namespace {

// Eight 80-pixel insets 85 pixels apart, with a 5-pixel margin round them.
constexpr int kInsetsWidth = 8 * 85 + 5;
constexpr int kInsetsHeight = 90;

}  // namespace

CInsetBarWidget::CInsetBarWidget(int height, QWidget* parent)
    : QWidget(parent), height_(std::max(height, kInsetsHeight)) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFixedHeight(height_);
  // A quarter of the insets' width, 685 / 4 = 171 pixels, so the bar can shrink when the window is
  // narrow.
  setMinimumWidth(kInsetsWidth / 4);
}

QSize CInsetBarWidget::sizeHint() const {
  return QSize(kInsetsWidth, height_);
}

CDC* CInsetBarWidget::GetDC() {
  // A new pixel ratio, as on a move to another screen, makes a fresh blank surface at the new
  // density before any drawing.
  if (dc_ && dc_->Scale() != devicePixelRatioF()) Recreate();
  // Null before the first resize has made a surface, and while the bar is hidden.
  if (!isVisible() || !dc_ || bitmap_.Empty()) return nullptr;
  return dc_.get();
}

void CInsetBarWidget::ReleaseDC() {
  // Only schedules a repaint of what was drawn.
  update();
}

void CInsetBarWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The next tick paints it.
  Recreate();
}

void CInsetBarWidget::Recreate() {
  const double scale = devicePixelRatioF();
  const QColor ground = palette().color(QPalette::Window);
  bitmap_.Create(CScaledDC::DeviceLength(width(), scale), CScaledDC::DeviceLength(height(), scale),
                 RGB(ground.red(), ground.green(), ground.blue()));
  // Made after the bitmap it draws onto, at the same scale.
  dc_ = std::make_unique<CScaledDC>(bitmap_, scale);
}

void CInsetBarWidget::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter p(this);
  const CBitmap& bitmap = bitmap_;
  if (!dc_ || bitmap.Empty()) {
    p.fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
               bitmap.Width() * 4, QImage::Format_RGB32);
  // The surface's own scale, so the image fills the widget's logical size even if the ratio has
  // changed since.
  image.setDevicePixelRatio(dc_->Scale());
  p.drawImage(0, 0, image);
}
