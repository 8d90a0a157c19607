// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/polymer_common.h"

namespace polymer {

namespace {
constexpr int kFlashFrames = 5;
constexpr int kPopSound = 0;
}  // namespace

// A linear scan over every entry; duplicates each add one.
int CountLinksTo(std::span<const int> link, int target) {
  int count = 0;
  for (const int t : link) {
    if (t == target) ++count;
  }
  return count;
}

// Restarts the flash for five frames even if one is running, centred halfway between a and b:
// atoms at x 0.2 and 0.4 flash at x 0.3.
void AnnounceJoin(CProgram& program, const CAtom& a, const CAtom& b) {
  program.flashFrames = kFlashFrames;
  program.PlayEffect(kPopSound);
  program.flashX = (a.x + b.x) / 2;
  program.flashY = (a.y + b.y) / 2;
}

}  // namespace polymer
