// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/resource_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

// The search folders in order: the working folder, MOLARIUM_DATA_DIR if set, a "molarium" folder
// under each system data location, then ../share/molarium beside the executable. A duplicate keeps
// its first place.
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

// A path that names an existing file is used as given. Otherwise the part from its last
// "resources/" is tried under each root, so "C:\build\resources\about.htm" becomes
// "resources/about.htm". A path without that folder uses "resources/" plus its file name.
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
  // A page in a language whose pages were not installed here: the English one, rather than
  // none ("about.de.htm" -> "about.htm").
  static const QRegularExpression language(QStringLiteral("\\.[A-Za-z]{2,3}(_[A-Z]{2})?(\\.htm)$"));
  // The replacement drops the language part and keeps ".htm", then the whole search runs again on
  // the result. If nothing is found, the original path is returned unchanged.
  if (language.match(normal).hasMatch()) {
    const QString english = QString(normal).replace(language, QStringLiteral("\\2"));
    if (english != normal) return Resolve(english);
  }
  return path;
}
