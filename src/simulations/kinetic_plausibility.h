// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Plausibility bounds shared by the gases, liquids and molecules of the kinetic and molecular
// families: whether the bonds of a partner table still hold their molecules together.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/atom.h"
#include "framework/plausibility.h"

namespace kinetic_plausible {

// Every particle i with partner[i] >= 0 is at most maxLength(i, partner[i]) from it.
template <class MaxLength>
std::string PartnersWithin(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                           const std::vector<int>& partner, MaxLength maxLength) {
  const std::size_t n = std::min(atoms.size(), partner.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int p = partner[i];
    if (p < 0 || static_cast<std::size_t>(p) >= atoms.size()) continue;
    std::string broken = plausible::BondAtMost(what, static_cast<int>(i), *atoms[i], p,
                                               *atoms[static_cast<std::size_t>(p)],
                                               maxLength(static_cast<int>(i), p));
    if (!broken.empty()) return broken;
  }
  return {};
}

}  // namespace kinetic_plausible
