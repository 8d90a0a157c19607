/*
 * Owns a raster surface sized once, to the area inside the frame; the program draws on it through
 * Surface, Present schedules a repaint, and paintEvent draws the frame, then the pixels at the
 * contents' top left.
 */
#include "platform/qt/picture_control.h"

#include <QImage>
#include <QPainter>

CPictureControl::CPictureControl(const QRect& geometry, bool sunken, COLORREF ground,
                                 QWidget* parent)
    : QFrame(parent) {
  if (sunken) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
  }
  setGeometry(geometry);
  // Read after the frame style and geometry are set, so the edge is already left out.
  const QRect inner = contentsRect();
  dc_.Bitmap().Create(inner.width(), inner.height(), ground);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void CPictureControl::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const CBitmap& bitmap = dc_.Bitmap();
  if (bitmap.Empty()) return;
  // The bitmap's 0xFFRRGGBB pixels are exactly Qt's RGB32 layout: wrap them, no copy.
  const QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * 4, QImage::Format_RGB32);
  QPainter p(this);
  p.drawImage(contentsRect().topLeft(), image);
}
