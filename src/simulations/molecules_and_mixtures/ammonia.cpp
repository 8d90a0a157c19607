// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/ammonia.h"

CProg_Ammonia::CProg_Ammonia() : CMolecularGas(Gas::Ammonia) {}
