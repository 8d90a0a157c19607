// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Waiting on the Qt event loop for what the window does of itself (timers, layout, focus).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

// Runs the event loop until `done` holds and returns whether it does. It returns as soon as
// it holds: the limit only ends a wait for something that never comes, so it is set for a
// machine loaded to three times its cores, not for a quiet one. Count what happened (ticks,
// frames, rows) in `done`, never time.
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}
