// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_timers.h"

#include <QTimer>

#include "framework/command_ids.h"

CQtTimers::CQtTimers(std::function<void(int id)> onTimer) : onTimer_(std::move(onTimer)) {}

CQtTimers::~CQtTimers() = default;

// Each id's QTimer is made on first use and kept, so its connection is made only once; later calls
// just restart it with the new period. A period of 0 or less becomes 1 ms.
void CQtTimers::SetTimer(int id, int periodMs) {
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    // The animation needs even frame spacing; the ramps and the resume do not.
    timer->setTimerType(id == ID_TIMER_ANIMATION ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->setSingleShot(id == ID_TIMER_RESUME);
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
      if (onTimer_) onTimer_(id);
    });
  }
  timer->start(periodMs > 0 ? periodMs : 1);
}

// Stopping keeps the timer for SetTimer to reuse; an unknown id is ignored.
void CQtTimers::KillTimer(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

bool CQtTimers::IsRunning(int id) const {
  const auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

// Gives 0 for an id never set; a stopped timer still reports its last period.
int CQtTimers::Interval(int id) const {
  const auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second->interval();
}
