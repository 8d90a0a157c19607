// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/methane.h"

CProg_Methane::CProg_Methane() : CMolecularGas(Gas::Methane) {}

int CProg_Methane::GetId() const {
  return 120;
}

std::string CProg_Methane::GetTitle() const {
  return N_("Methane");
}
