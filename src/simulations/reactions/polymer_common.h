// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What Polymerisation and Polythene Formation share when two pieces join: finding how many
// particles link to a given one, and marking the new bond with the reaction flash and a pop.
#pragma once

#include <span>

#include "framework/atom.h"
#include "framework/program.h"

namespace polymer {

// How many entries of a link table name `target`.
int CountLinksTo(std::span<const int> link, int target);

// A new bond between a and b: five frames of the flash at the bond's midpoint and the pop.
void AnnounceJoin(CProgram& program, const CAtom& a, const CAtom& b);

}  // namespace polymer
