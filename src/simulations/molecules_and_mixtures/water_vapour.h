// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Water vapour: an oxygen atom with two hydrogens, bent by a short spring between the hydrogens.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_Water : public CMolecularGas {
 public:
  CProg_Water();
};
