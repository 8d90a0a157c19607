// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/methane.h"

CProg_Methane::CProg_Methane() : CMolecularGas(Gas::Methane) {}
