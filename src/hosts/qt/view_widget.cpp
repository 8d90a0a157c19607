// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/view_widget.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {

const QColor kGround(0x80, 0x80, 0x80);
// Black on the mid-grey ground reads better than white.
const QColor kHintInk(0x00, 0x00, 0x00);
constexpr int kHintPadding = 4;
constexpr int kHintFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

CViewWidget::CViewWidget(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted each time: the ground and the scene.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setAttribute(Qt::WA_NoSystemBackground, true);
  setMinimumSize(64, 64);
  setFocusPolicy(Qt::ClickFocus);
}

int CViewWidget::DeviceWidth() const {
  return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}

int CViewWidget::DeviceHeight() const {
  return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

QRectF CViewWidget::LogicalSquare() const {
  const double dpr = devicePixelRatioF();
  return QRectF(square_.left / dpr, square_.top / dpr, square_.Width() / dpr,
                square_.Height() / dpr);
}

void CViewWidget::Present(const CBitmap& scene, const RECT& square) {
  const QRect hintBefore = HintRect();
  scene_ = &scene;
  square_ = square;
  framePending_ = true;
  ++presents_;
  update(LogicalSquare().toAlignedRect());
  // The first frame after grey moves the hint from the middle to the margin.
  const QRect hintNow = HintRect();
  if (hintNow != hintBefore) {
    update(hintBefore);
    update(hintNow);
  }
}

void CViewWidget::Clear() {
  scene_ = nullptr;
  update();
}

void CViewWidget::SetHint(const QString& text) {
  if (text == hint_) return;
  const QRect old = HintRect();
  hint_ = text;
  update(old);
  update(HintRect());
}

QRect CViewWidget::HintRect() const {
  bool overScene = false;
  return HintBox(&overScene);
}

QRect CViewWidget::HintBox(bool* overScene) const {
  *overScene = false;
  if (hint_.isEmpty()) return {};
  const QFontMetrics fm(font());
  const int line = fm.height() + 2 * kHintPadding;
  // Where the text goes whole, wrapped at spaces if it must: the area it needs in `room`.
  const auto fits = [&](const QRect& room, int maxLines = 2) {
    if (room.width() <= 2 * kHintPadding || room.height() < line) return QRect();
    const QRect need = fm.boundingRect(
        room.adjusted(kHintPadding, kHintPadding, -kHintPadding, -kHintPadding), kHintFlags, hint_);
    // Two lines at most beside a scene: a narrow margin would stack it word by word.
    const bool whole = need.width() <= room.width() - 2 * kHintPadding &&
                       need.height() <= room.height() - 2 * kHintPadding &&
                       need.height() <= maxLines * fm.lineSpacing() + 1;
    return whole ? need.adjusted(-kHintPadding, -kHintPadding, kHintPadding, kHintPadding)
                 : QRect();
  };
  const QRect all = rect();
  if (!scene_ || scene_->Empty()) {
    // Nothing but grey: the line sits in the middle.
    return fits(all, 100);
  }
  const QRect s = LogicalSquare().toAlignedRect();
  // Below the scene, then beside it, whichever margin holds the line; a line on one row
  // first.
  const QRect below(0, s.bottom() + 1, all.width(), all.height() - s.bottom() - 1);
  const QRect right(s.right() + 1, 0, all.width() - s.right() - 1, all.height());
  const QRect left(0, 0, s.left(), all.height());
  const QRect above(0, 0, all.width(), s.top());
  for (const QRect& room : {below, above, right, left}) {
    const QRect r = fits(room);
    if (!r.isEmpty()) return r;
  }
  // No margin has the room: a band across the scene's foot.
  *overScene = true;
  const QRect foot(s.left(), s.bottom() + 1 - line * 2, s.width(), line * 2);
  const QRect r = fits(foot);
  return r.isEmpty() ? foot : r;
}

void CViewWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const bool sceneShown = scene_ && !scene_->Empty();
  const QRectF square = LogicalSquare();
  // A paint that reaches beyond the frame just presented came from the window system.
  const bool exposed =
      !framePending_ || !event->region().subtracted(QRegion(square.toAlignedRect())).isEmpty();
  framePending_ = false;

  QRegion ground = event->region();
  if (sceneShown) ground -= QRegion(square.toAlignedRect());
  for (const QRect& r : ground) p.fillRect(r, kGround);
  if (sceneShown) {
    // The bitmap's 0xFFRRGGBB pixels are Qt's RGB32 layout: wrap them, no copy.
    QImage image(reinterpret_cast<const uchar*>(scene_->Data()), scene_->Width(), scene_->Height(),
                 scene_->Width() * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatioF());
    p.drawImage(square.topLeft(), image);
  }
  if (!hint_.isEmpty()) {
    bool overScene = false;
    const QRect box = HintBox(&overScene);
    if (overScene) p.fillRect(box, kGround);
    p.setPen(kHintInk);
    p.drawText(box.adjusted(kHintPadding, kHintPadding, -kHintPadding, -kHintPadding), kHintFlags,
               hint_);
  }
  if (exposed && onExposed) onExposed();
}

void CViewWidget::ReportSize() {
  const int cx = DeviceWidth();
  const int cy = DeviceHeight();
  if (cx == reportedCx_ && cy == reportedCy_) return;
  reportedCx_ = cx;
  reportedCy_ = cy;
  // The old scene belongs to the old size.
  scene_ = nullptr;
  if (onResize) onResize(cx, cy);
}

void CViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ReportSize();
}

void CViewWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWindow* window = this->window()->windowHandle();
  if (!screenWatched_ && window) {
    screenWatched_ = true;
    // Moving to a screen of another density changes the device size without a resize.
    connect(window, &QWindow::screenChanged, this, [this] { ReportSize(); });
  }
  ReportSize();
}

void CViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onLeftButtonDown) {
    const double dpr = devicePixelRatioF();
    const QPointF pos = event->position() * dpr;
    onLeftButtonDown(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y())));
  }
  QWidget::mousePressEvent(event);
}
