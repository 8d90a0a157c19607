// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Carbon dioxide: a carbon atom between two oxygens, kept straight by a long spring between the
// oxygens.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_CO2 : public CMolecularGas {
 public:
  CProg_CO2();
};
