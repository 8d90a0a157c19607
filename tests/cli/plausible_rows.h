// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Rows of the plausibility sweep that once failed: each runs one sweep case in-process and
// expects every tick to pass, so that a fault the sweep found stays fixed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/sweep.h"

struct CPlausibleRow {
  const char* name;  // what went wrong before the fix
  CSweepCase run;
  int ticks;
};

inline void ExpectPlausible(const CPlausibleRow& row) {
  const CSweepOutcome r = RunSweepCase(row.run, row.ticks);
  EXPECT_FALSE(r.failed) << row.name << " (program " << row.run.program << ", control "
                         << row.run.control << ", speed " << row.run.speed << ", temperature "
                         << row.run.temperature << ", seed " << row.run.seed << "): tick "
                         << r.tick << ": " << r.what;
}
