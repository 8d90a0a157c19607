// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// MOLARIUM_UI_SHOTS=DIR: tests that show something worth a look by hand save it there as a
// PNG (under Xvfb or the offscreen platform alike). Without the variable nothing is saved.
#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

inline void SaveShot(const QString& name, const QImage& image) {
  const QString dir = qEnvironmentVariable("MOLARIUM_UI_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// A close-up for the eye: `before` (a picture at one device pixel per pixel, shown as the
// screen would enlarge it) beside `after` (the same picture drawn at the device's pixels),
// the top `rows` device rows of each, each device pixel `zoom` times larger.
inline QImage CloseUp(const QImage& before, const QImage& after, int rows, int zoom) {
  const QImage a = before.scaled(after.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       .copy(0, 0, after.width(), rows);
  const QImage b = after.copy(0, 0, after.width(), rows);
  QImage out(2 * a.width() * zoom + 8 * zoom, rows * zoom, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(QRect(0, 0, a.width() * zoom, rows * zoom), a);
  p.drawImage(QRect(a.width() * zoom + 8 * zoom, 0, b.width() * zoom, rows * zoom), b);
  return out;
}
