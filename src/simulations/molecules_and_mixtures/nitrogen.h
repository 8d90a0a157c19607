// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Nitrogen: molecules of two nitrogen atoms on one bond.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_Nitrogen : public CMolecularGas {
 public:
  CProg_Nitrogen();
};
