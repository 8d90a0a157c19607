// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/nitrogen.h"

CProg_Nitrogen::CProg_Nitrogen() : CMolecularGas(Gas::Nitrogen) {}
