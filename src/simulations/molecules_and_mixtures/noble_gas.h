// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A noble gas: single atoms that only repel each other.
#pragma once

#include <string>

#include "simulations/molecules_and_mixtures/molecular_gas.h"

class CProg_Monatomic : public CMolecularGas {
 public:
  CProg_Monatomic();
  int GetId() const override;
  std::string GetTitle() const override;
};
