#include "platform/qt/qt_wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

void CQtWaitCursor::Begin() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // The copy runs without returning to the event loop: show the cursor before it starts.
  QGuiApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  ++depth_;
}

void CQtWaitCursor::End() {
  if (depth_ == 0) return;
  --depth_;
  QGuiApplication::restoreOverrideCursor();
}
