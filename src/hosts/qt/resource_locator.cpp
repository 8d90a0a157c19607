// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/resource_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QStringList CResourceLocator::Roots() {
  QStringList roots{QDir::currentPath()};
  const QString fromEnvironment = qEnvironmentVariable("MOLARIUM_DATA_DIR");
  if (!fromEnvironment.isEmpty()) roots << fromEnvironment;
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    roots << QDir(data).absoluteFilePath(QStringLiteral("molarium"));
  const QString appDir = QCoreApplication::applicationDirPath();
  if (!appDir.isEmpty())
    roots << QDir::cleanPath(QDir(appDir).absoluteFilePath(QStringLiteral("../share/molarium")));
  roots.removeDuplicates();
  return roots;
}

QString CResourceLocator::Resolve(const QString& path) {
  if (QFileInfo(path).isFile()) return path;
  const QString normal = QDir::fromNativeSeparators(path);
  const int at = normal.lastIndexOf(QLatin1String("resources/"));
  const QString tail =
      at >= 0 ? normal.mid(at) : QStringLiteral("resources/") + QFileInfo(normal).fileName();
  for (const QString& root : Roots()) {
    const QString candidate = QDir(root).absoluteFilePath(tail);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return path;
}
