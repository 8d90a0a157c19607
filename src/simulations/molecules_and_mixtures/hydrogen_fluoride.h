// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Hydrogen fluoride: molecules of one hydrogen and one fluorine atom.
#pragma once

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_HF : public CMolecularGas {
 public:
  CProg_HF();
};
