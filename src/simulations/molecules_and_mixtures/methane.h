// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Methane: a carbon atom with four hydrogens around it; at most ten molecules from the panel.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_Methane : public CMolecularGas {
 public:
  CProg_Methane();
};
