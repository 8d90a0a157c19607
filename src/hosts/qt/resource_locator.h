// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Finds the program's data files (the chooser and About pages and their pictures), each kept
// in a "resources" folder: that of the current working directory first (a copy being worked
// on), then $MOLARIUM_DATA_DIR, then "molarium" in each XDG data folder ($XDG_DATA_HOME,
// $XDG_DATA_DIRS: where a package installs it), then share/molarium beside the executable's
// folder (an installation moved or unpacked elsewhere). No folder of the machine that built
// the program is looked in.
#pragma once

#include <QString>
#include <QStringList>

class CResourceLocator {
 public:
  // The folders that may hold a "resources" folder, most preferred first, without repeats.
  static QStringList Roots();
  // `path` itself if that file exists; else the same file under "resources" in the other
  // roots; else `path` unchanged (the caller reports it missing).
  static QString Resolve(const QString& path);
};
