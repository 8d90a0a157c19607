// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"

CProg_HF::CProg_HF() : CMolecularGas(Gas::HydrogenFluoride) {}
