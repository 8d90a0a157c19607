// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"

CProg_HF::CProg_HF() : CMolecularGas(Gas::HydrogenFluoride) {}

int CProg_HF::GetId() const {
  return 123;
}

std::string CProg_HF::GetTitle() const {
  return N_("Hydrogen Fluoride");
}
