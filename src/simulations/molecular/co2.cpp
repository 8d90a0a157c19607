// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecular/co2.h"

CProg_CO2::CProg_CO2() : CMolecularGas(Gas::CarbonDioxide) {}

int CProg_CO2::GetId() const {
  return 119;
}

std::string CProg_CO2::GetTitle() const {
  return "Carbon Dioxide";
}
