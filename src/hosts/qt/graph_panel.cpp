// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/graph_panel.h"

#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "framework/command_ids.h"
#include "hosts/qt/qt_catalogue.h"

namespace {

// Until the program paints, the surface shows the window's ground.
COLORREF Ground(const QWidget& w) {
  // The palette's window colour packed as an RGB value for the bitmap.
  const QColor c = w.palette().color(QPalette::Window);
  return RGB(c.red(), c.green(), c.blue());
}

}  // namespace

// --- The surface ------------------------------------------------------------------------------

CGraphSurface::CGraphSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setMinimumSize(160, 100);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CGraphSurface::sizeHint() const {
  return QSize(640, 220);
}

int CGraphSurface::DeviceWidth() const {
  // Logical width times the screen's pixel ratio, rounded: 640 at 1.5 gives 960.
  return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}

int CGraphSurface::DeviceHeight() const {
  return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

CRasterDC& CGraphSurface::Surface() {
  CBitmap& bitmap = dc_.Bitmap();
  // Only a change of size re-creates the bitmap, which blanks it to the ground; at the same size
  // the program's last picture stays.
  if (bitmap.Width() != DeviceWidth() || bitmap.Height() != DeviceHeight()) {
    bitmap.Create(DeviceWidth(), DeviceHeight(), Ground(*this));
  }
  return dc_;
}

void CGraphSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const CBitmap& bitmap = dc_.Bitmap();
  // A resize that keeps the device size leaves the picture and does not ask for a repaint.
  if (bitmap.Width() == DeviceWidth() && bitmap.Height() == DeviceHeight()) return;
  // The bitmap is rebuilt blank here, which is why onResize then asks the owner to paint again.
  Surface();
  if (onResize) onResize();
}

void CGraphSurface::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter p(this);
  const CBitmap& bitmap = dc_.Bitmap();
  // Until Surface has first been called the bitmap is empty.
  if (bitmap.Empty()) {
    p.fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  // The bitmap's 0xFFRRGGBB pixels are Qt's RGB32 layout; one bitmap pixel to one device
  // pixel.
  QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
               bitmap.Width() * 4, QImage::Format_RGB32);
  // Setting the ratio makes the image fill the widget's logical size, one bitmap pixel per device
  // pixel.
  image.setDevicePixelRatio(devicePixelRatioF());
  p.drawImage(0, 0, image);
}

// --- The panel --------------------------------------------------------------------------------

CGraphPanel::CGraphPanel(QDockWidget* dock) : QWidget(dock), dock_(dock) {
  surface_ = new CGraphSurface(this);
  copy_ = new QPushButton(this);
  save_ = new QPushButton(this);
  // Needs both buttons and dock_ to exist, so it comes after they are created.
  Retranslate();
  // The buttons act on a click only: a key meant for the window never presses one.
  copy_->setFocusPolicy(Qt::NoFocus);
  save_->setFocusPolicy(Qt::NoFocus);
  // In a narrow window the buttons give way (their words cut short) rather than asking the
  // window to grow past the screen.
  for (QPushButton* b : {copy_, save_}) b->setMinimumWidth(b->fontMetrics().height() * 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(copy_);
  buttons->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  // The surface takes all spare height; the stretch at the row's start pushes both buttons to its
  // end.
  layout->addWidget(surface_, 1);
  layout->addLayout(buttons);

  connect(copy_, &QPushButton::clicked, this, [this] {
    if (onCommand) onCommand(ID_GRAPH_COPY);
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    if (onCommand) onCommand(ID_GRAPH_SAVE_CSV);
  });
  // The surface's size changes reach the owner through the panel's own callback.
  surface_->onResize = [this] {
    if (onResize) onResize();
  };
}

void CGraphPanel::Show(bool shown) {
  dock_->setVisible(shown);
}

bool CGraphPanel::IsShown() const {
  // The dock's own hidden flag, so the panel counts as shown even before the main window is on the
  // screen.
  return !dock_->isHidden();
}

CDC* CGraphPanel::BeginPaint() {
  // Null while hidden or sized to nothing; a caller must skip painting then.
  if (!IsShown() || surface_->DeviceWidth() <= 0 || surface_->DeviceHeight() <= 0) return nullptr;
  return &surface_->Surface();
}

int CGraphPanel::PixelScale() const {
  // The ratio rounded to a whole factor of at least 1, times the zoom: a ratio of 1.5 rounds to 2,
  // and with zoom 2 gives 4.
  return std::max(1, static_cast<int>(std::lround(surface_->devicePixelRatioF()))) * zoom_;
}

void CGraphPanel::Retranslate() {
  copy_->setText(QTr("Copy"));
  save_->setText(QTr("Save as CSV..."));
  dock_->setWindowTitle(QTr("Graph"));
}

void CGraphPanel::SetZoom(int zoom) {
  zoom = std::max(1, zoom);
  // An unchanged zoom changes no fonts and asks for no repaint.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  QFont font = QApplication::font();
  // A font set in pixels reports no point size, so its pixel size is scaled instead.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * zoom);
  } else {
    font.setPixelSize(font.pixelSize() * zoom);
  }
  copy_->setFont(font);
  save_->setFont(font);
  // Painted again at the new scale.
  if (onResize) onResize();
}

void CGraphPanel::EndPaint() {
  // Schedules a paintEvent, which shows the bitmap as it now is.
  surface_->update();
}
