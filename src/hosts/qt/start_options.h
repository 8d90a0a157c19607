// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the desktop program was asked to do on its command line: start in the chooser or
// straight in one simulation, in a window or on the whole screen, or only print its help or
// version and end.
#pragma once

#include <QString>
#include <QStringList>

struct CStartOptions {
  enum Action { Run, PrintAndExit, Fail };
  Action action = Run;
  // PrintAndExit: the help or version text for standard output. Fail: one line for standard
  // error.
  QString text;
  int programId = 0;  // 0: show the chooser
  bool fullScreen = false;
  bool largeControls = false;
};

// `arguments` as main() gets them, the program's name first. A bad option or value fails
// with exit status 2 and a line naming what would have been accepted.
CStartOptions ParseStartOptions(const QStringList& arguments);
// The id of the simulation a chooser code ("3-1") or an id ("104") names, or 0.
int SimulationFor(const QString& value);
