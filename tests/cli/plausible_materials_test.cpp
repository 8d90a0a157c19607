// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "plausible_rows.h"

namespace {

// Each row failed before its fix; ticks reach a little past the tick it failed at.
const CPlausibleRow kRows[] = {
    {"electrodes shattered by a fresh solution on Fast", {108, 1034, 100, 1, 5}, 5},
    {"anode shattered by a fresh solution on Fast", {108, 1014, 100, 1, 5}, 5},
    {"a deposit sunk to the floor, judged as plated on the anode", {108, 1034, 25, 120, 1}, 2110},
    {"a deposit knocked to the middle of the cell, judged as on the anode's side",
     {108, 1034, 25, 50, 1006},
     1723},
    {"an atom pushed out of a dissolving anode in a cold cell, called too fast",
     {108, 1041, 5, 1, 1005},
     2829},
    {"a cold beaker on Fast boiled for good", {106, 0, 100, 1, 1}, 90},
    {"a beaker at 10 degrees on Fast boiled out of the box", {106, 0, 100, 10, 1}, 160},
    {"a cold ionic beaker on Fast boiled for good", {106, 1076, 100, 1, 1}, 40},
    {"a joined ethene still drawn with its double bond", {116, 0, 5, 10, 1}, 335},
    {"hot ethene on Fast thrown across the box by its thermostat", {116, 0, 100, 120, 12}, 5},
    {"hot ethene on Fast torn apart by its thermostat", {116, 0, 100, 120, 17}, 3},
    // A cold beaker on Fast: one water particle, fallen into the crystal's pull, raced at thirty
    // times the others' speed while they barely moved.
    {"a cold beaker: one particle races through a still one", {106, 0, 100, 3, 9003}, 400},
    {"a cold ionic beaker: one particle races along the floor", {106, 1076, 100, 1, 1}, 1100},
};

TEST(PlausibleMaterials, RowsThatOnceFailedStayPlausible) {
  for (const CPlausibleRow& row : kRows) ExpectPlausible(row);
}

}  // namespace
