// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The view's timers on QTimer. Each id is one timer; setting it again restarts it with the
// new period. The animation timer runs at display rate with precise timing; the resume
// timer fires once.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "framework/host.h"

class QTimer;

class CQtTimers : public ITimers {
 public:
  explicit CQtTimers(std::function<void(int id)> onTimer);
  ~CQtTimers() override;

  void SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override;

  bool IsRunning(int id) const;
  // Delivers timer `id` now, as its QTimer would: tests count ticks without waiting for them.
  void Fire(int id) { onTimer_(id); }
  int Interval(int id) const;

 private:
  std::function<void(int id)> onTimer_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
};
