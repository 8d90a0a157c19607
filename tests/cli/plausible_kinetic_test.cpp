// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "plausible_rows.h"

namespace {

// Crowded boxes of molecules at Fast and hot, which used to fly apart: atoms out of the box,
// bond lines across the scene.
const CPlausibleRow kRows[] = {
    {"ammonia, fifteen molecules: atoms thrown out of the box", {121, 1096, 100, 120, 1}, 170},
    {"methane, ten molecules: hydrogens flung about", {120, 1092, 100, 120, 2}, 440},
    {"water, fifteen molecules: hydrogens flung about", {122, 1096, 100, 120, 3}, 445},
    // A lone molecule that barely drifts, whose atoms the thermostat kept swinging faster.
    {"nitrogen, one molecule: atoms swing ever faster", {118, 1093, 100, 50, 3}, 220},
    {"water, one molecule, cold: atoms swing ever faster", {122, 1093, 100, 1, 2}, 500},
    // Hot on Fast: a hydrogen swung past the cutoff, where its bond no longer pulled, and was
    // lost with its bond line across the box; held by its bond, it then swung ever faster.
    {"alkanes, hot: a hydrogen torn off, then swung ever faster", {115, 0, 100, 120, 8}, 2300},
    // A hot carbon dioxide bends far for a moment; its undrawn outer link is not a bond.
    {"carbon dioxide, two molecules, hot: judged torn while whole", {119, 1090, 100, 120, 4}, 2300},
    // Flexed past the cutoff, a bond no longer pulled and hung long for a dozen ticks.
    {"carbon dioxide, two molecules, hot: a bond hangs long", {119, 1090, 100, 120, 10}, 1560},
    // The hardest meetings of a hot gas kicked one atom to all of the gas's energy.
    {"gases at pressure 3.0, hot: one atom races, the rest stop", {129, 1110, 25, 120, 4}, 2060},
    {"gases at pressure 2.0, hot: a kicked atom through the wall", {129, 1109, 100, 120, 5}, 700},
    // Two atoms met almost centre on centre and one whole sub-step threw both deep into the wall.
    {"gases at pressure 3.0, on Fast: a hard meeting seen outside the container",
     {129, 1110, 100, 50, 1002},
     2990},
    // Swinging freely, a hot molecule's loosely relaxed bonds were drawn five rest lengths long.
    {"carbon dioxide, hot: bonds drawn five rest lengths long", {119, 0, 25, 120, 1}, 3000},
};

TEST(PlausibleKinetic, RowsThatOnceFailedStayPlausible) {
  for (const CPlausibleRow& row : kRows) ExpectPlausible(row);
}

}  // namespace
