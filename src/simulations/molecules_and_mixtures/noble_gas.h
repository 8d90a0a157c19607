// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A noble gas: single atoms that only repel each other.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_Monatomic : public CMolecularGas {
 public:
  CProg_Monatomic();
};
