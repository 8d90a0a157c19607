// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

void CQtClipboard::SetPicture(const std::string& svg, const CBitmap& png) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
  if (!png.Empty()) {
    // The bitmap's 0xFFRRGGBB pixels are Qt's RGB32 layout; copy them, since the clipboard
    // keeps the image after the bitmap is gone.
    const QImage image = QImage(reinterpret_cast<const uchar*>(png.Data()), png.Width(),
                                png.Height(), png.Width() * 4, QImage::Format_RGB32)
                             .copy();
    data->setImageData(image);
    // Some programs ask for the PNG bytes by name rather than for "an image".
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), bytes);
  }
  QGuiApplication::clipboard()->setMimeData(data.release());
}
