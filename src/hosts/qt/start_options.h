// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the desktop program was asked to do on its command line: start in the chooser or
// straight in one simulation, in a window or on the whole screen, or only print its help or
// version and end.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "app/simulation_link.h"

struct CStartOptions {
  enum Action { Run, PrintAndExit, Fail };
  Action action = Run;
  // PrintAndExit: the help or version text for standard output. Fail: one line for standard
  // error.
  QString text;
  int programId = 0;  // 0: show the chooser
  // The simulation's settings, speed, temperature and seed, by the names a page's link uses
  // (--set concentration=high --speed fast --temperature 80 --seed 7).
  CSimulationLink link;
  bool fullScreen = false;
  bool largeControls = false;
};

// `arguments` as main() gets them, the program's name first. A bad option or value fails
// with exit status 2 and a line naming what would have been accepted.
CStartOptions ParseStartOptions(const QStringList& arguments);
// The id of the simulation a chooser code ("3-1") or an id ("104") names, or 0.
int SimulationFor(const QString& value);

class CQtHost;

// The random numbers' seed the options give (none: the time).
std::function<std::uint32_t()> SeedOf(const CStartOptions& options);
// Starts the window on a host made with SeedOf(options): the start-up chooser answered with the
// simulation's link, as a click on it would answer it, then the simulation's settings set as a
// page's link sets them.
void StartAsAsked(CQtHost& host, const CStartOptions& options, bool show = true);
