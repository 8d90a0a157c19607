// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_timers.h"

#include <stdexcept>

#include "base/clock.h"

CHeadlessTimers::CHeadlessTimers(std::function<void(int)> fire) : fire_(std::move(fire)) {}

// Setting an id that already runs replaces its period, due time and order, so it restarts from
// now: at now_ 100, SetTimer(3, 50) makes it due at 150.
void CHeadlessTimers::SetTimer(int id, int periodMs) {
  if (periodMs < 1) {
    throw std::invalid_argument("SetTimer " + std::to_string(id) + ": period " +
                                std::to_string(periodMs) + " ms is below 1 ms");
  }
  // Recorded even when the call only replaces a running timer.
  calls_.push_back({id, periodMs});
  timers_[id] = CTimer{periodMs, now_ + static_cast<std::uint64_t>(periodMs), setCount_++};
}

void CHeadlessTimers::KillTimer(int id) {
  // Recorded with period 0 even for an id that is not running; erasing an unknown id changes
  // nothing.
  calls_.push_back({id, 0});
  timers_.erase(id);
}

int CHeadlessTimers::Period(int id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.periodMs;
}

std::vector<int> CHeadlessTimers::Running() const {
  std::vector<int> ids;
  for (const auto& [id, timer] : timers_) ids.push_back(id);
  return ids;
}

void CHeadlessTimers::Advance(std::uint32_t ms) {
  // The first advance hands the tick clock to manual control, starting from its real count; later
  // advances keep it manual.
  if (!CTickClock::IsManual()) CTickClock::SetManual(CTickClock::GetTickCount());
  const std::uint64_t end = now_ + ms;
  while (true) {
    const std::pair<const int, CTimer>* next = nullptr;
    // Each pass scans every timer for the earliest one due by `end`, because a handler may have
    // added, removed or reset timers since the last pass.
    for (const auto& entry : timers_) {
      const CTimer& t = entry.second;
      if (t.due > end) continue;
      if (!next || t.due < next->second.due ||
          (t.due == next->second.due && t.order < next->second.order)) {
        next = &entry;
      }
    }
    if (!next) break;
    const int id = next->first;
    CTimer& timer = timers_[id];
    // The clock only moves forward, by the gap up to the due time.
    if (timer.due > now_) {
      CTickClock::Advance(static_cast<std::uint32_t>(timer.due - now_));
      now_ = timer.due;
    }
    // Rescheduled before the handler runs, so that the handler may kill or reset it.
    timer.due = now_ + static_cast<std::uint64_t>(timer.periodMs);
    Fire(id);
  }
  // The rest of the span after the last firing: a 100 ms timer set at 0 fires at 100 and 200 in
  // Advance(250), which then moves the clock 50 ms to 250.
  CTickClock::Advance(static_cast<std::uint32_t>(end - now_));
  now_ = end;
}

// Leaves the timer's schedule untouched.
void CHeadlessTimers::Fire(int id) {
  if (fire_) fire_(id);
}
