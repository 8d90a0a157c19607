// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "plausible_rows.h"

// Atomic and reaction simulations: settings at which a class once saw something wrong.
TEST(PlausibleAtomicReactions, RowsThatOnceFailedStayPlausible) {
  const CPlausibleRow rows[] = {
      {"a removed electron at rest never left, and the picture showed one too many",
       {128, 1103, 25, 50, 1},
       40},
      {"the counts kept the old molecules after Solvent Molecules", {104, 1024, 5, 1, 1}, 2},
      {"a hydrogen molecule started half outside the box", {107, 1047, 5, 1, 1}, 1},
      {"an oxygen molecule started half outside the box", {125, 0, 5, 1, 1}, 1},
      {"a fission fragment that starts beside the floor stays in the box",
       {130, 1112, 25, 1, 1},
       520},
      // Judged wrongly before: what a rule gives whatever the heat, in a cold box.
      {"a split's fragment gliding among cold nuclei, called too fast",
       {130, 1112, 5, 10, 1001},
       2470},
      {"a reaction's products racing among atoms the thermostat had slowed, called too fast",
       {125, 0, 25, 10, 1005},
       2522},
      {"water's hydrogens swung hard while the free atoms the thermostat had slowed stood still",
       {125, 0, 25, 50, 1010},
       2613},
      {"the same on Slow, a hydrogen at ten times its kind's rms", {125, 0, 5, 50, 7}, 2492},
  };
  for (const CPlausibleRow& row : rows) ExpectPlausible(row);
}
