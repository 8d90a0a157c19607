// Finds the program's data files (the chooser and About pages and their pictures): in the
// "resources" folder of the current working directory first, then in the installed data
// folder, then beside the executable's build tree.
#pragma once

#include <QString>
#include <QStringList>

class CResourceLocator {
 public:
  // The folders that may hold a "resources" folder, most preferred first.
  static QStringList Roots();
  // `path` itself if that file exists; else the same file under "resources" in the other
  // roots; else `path` unchanged (the caller reports it missing).
  static QString Resolve(const QString& path);
};
