// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/carbon_dioxide.h"

CProg_CO2::CProg_CO2() : CMolecularGas(Gas::CarbonDioxide) {}
