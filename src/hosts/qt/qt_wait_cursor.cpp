// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

void CQtWaitCursor::Begin() {
  // Setting the cursor reaches the window system at once; no events are processed here, as
  // a timer run from inside a command would step and draw a program halfway through it.
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  ++depth_;
}

void CQtWaitCursor::End() {
  if (depth_ == 0) return;
  --depth_;
  QGuiApplication::restoreOverrideCursor();
}
