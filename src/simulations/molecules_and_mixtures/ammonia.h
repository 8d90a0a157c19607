// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Ammonia: a nitrogen atom with three hydrogens around it.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_Ammonia : public CMolecularGas {
 public:
  CProg_Ammonia();
};
