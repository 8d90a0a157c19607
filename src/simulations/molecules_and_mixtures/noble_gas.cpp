// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/noble_gas.h"

CProg_Monatomic::CProg_Monatomic() : CMolecularGas(Gas::Noble) {}
