// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Timers for tests and the command-line driver: nothing fires by itself. Advance moves the
// tick clock on and fires what falls due on the way; Fire runs one timer's handler now.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/host.h"

class CHeadlessTimers : public ITimers {
 public:
  struct CCall {
    int id = 0;
    int periodMs = 0;  // 0 for KillTimer
    friend bool operator==(const CCall&, const CCall&) = default;
  };

  // `fire` is called with the id of every timer that fires.
  explicit CHeadlessTimers(std::function<void(int)> fire = {});

  void SetFire(std::function<void(int)> fire) { fire_ = std::move(fire); }

  // A period below 1 ms throws std::invalid_argument: a timer that never waits would keep the
  // message loop from ever reaching anything else.
  void SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override;

  bool IsRunning(int id) const { return timers_.count(id) != 0; }
  // The period of a running timer, else 0.
  int Period(int id) const;
  // The running timers' ids, ascending.
  std::vector<int> Running() const;

  // Moves the tick clock `ms` milliseconds on (switching it to hand control if it was not),
  // firing the timers that fall due on the way in the order of their due times; timers due at
  // the same moment fire in the order they were set. A handler may set and kill timers; a
  // timer it sets fires within the same advance when it falls due.
  void Advance(std::uint32_t ms);
  // Runs timer `id`'s handler once, now, whether or not the timer runs.
  void Fire(int id);

  // Every SetTimer and KillTimer call so far.
  const std::vector<CCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct CTimer {
    int periodMs = 0;
    std::uint64_t due = 0;
    std::uint64_t order = 0;  // when it was set, to keep ties in a stable order
  };

  std::function<void(int)> fire_;
  std::map<int, CTimer> timers_;
  std::vector<CCall> calls_;
  std::uint64_t now_ = 0;  // milliseconds advanced so far
  std::uint64_t setCount_ = 0;
};
