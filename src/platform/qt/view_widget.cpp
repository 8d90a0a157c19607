#include "platform/qt/view_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {

const QColor kGround(0x80, 0x80, 0x80);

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
  scene_ = &scene;
  square_ = square;
  framePending_ = true;
  ++presents_;
  update(LogicalSquare().toAlignedRect());
}

void CViewWidget::Clear() {
  scene_ = nullptr;
  update();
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
