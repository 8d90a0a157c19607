/*
 * Keeps a window-coloured pixel surface the size of the widget, created anew on each resize; the
 * program draws through GetDC, ReleaseDC schedules a repaint, and paintEvent draws the pixels onto
 * the screen.
 */
#include "platform/qt/inset_bar_widget.h"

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
  setMinimumWidth(kInsetsWidth / 4);
}

QSize CInsetBarWidget::sizeHint() const {
  return QSize(kInsetsWidth, height_);
}

CDC* CInsetBarWidget::GetDC() {
  // There is no surface while the widget is hidden or before the first resize has created the
  // bitmap; callers get null then.
  if (!isVisible() || dc_.Bitmap().Empty()) return nullptr;
  return &dc_;
}

void CInsetBarWidget::ReleaseDC() {
  update();
}

void CInsetBarWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new, blank surface of the new size; the next tick paints it.
  const QColor ground = palette().color(QPalette::Window);
  dc_.Bitmap().Create(width(), height(), RGB(ground.red(), ground.green(), ground.blue()));
}

void CInsetBarWidget::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter p(this);
  const CBitmap& bitmap = dc_.Bitmap();
  // Before the first resize there are no pixels, so the ground colour fills the area.
  if (bitmap.Empty()) {
    p.fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  const QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * 4, QImage::Format_RGB32);
  p.drawImage(0, 0, image);
}
