/*
 * Lists candidate data roots in order of preference and maps a path that does not exist onto the
 * same resources-relative file under the first root that has it.
 */
#include "platform/qt/resource_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList CResourceLocator::Roots() {
  QStringList roots{QDir::currentPath()};
#ifdef MOLARIUM_DATA_DIR
  roots << QStringLiteral(MOLARIUM_DATA_DIR);
#endif
  const QString appDir = QCoreApplication::applicationDirPath();
  if (!appDir.isEmpty())
    roots << QDir(appDir).absoluteFilePath(QStringLiteral("../share/molarium"));
#ifdef MOLARIUM_SOURCE_DIR
  roots << QStringLiteral(MOLARIUM_SOURCE_DIR);
#endif
  return roots;
}

QString CResourceLocator::Resolve(const QString& path) {
  if (QFileInfo(path).isFile()) return path;
  const QString normal = QDir::fromNativeSeparators(path);
  const int at = normal.lastIndexOf(QLatin1String("resources/"));
  // From the last resources/ on, else just the file name: docs/about.html becomes
  // resources/about.html.
  const QString tail =
      at >= 0 ? normal.mid(at) : QStringLiteral("resources/") + QFileInfo(normal).fileName();
  for (const QString& root : Roots()) {
    const QString candidate = QDir(root).absoluteFilePath(tail);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return path;
}
