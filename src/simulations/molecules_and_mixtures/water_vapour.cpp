// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/water_vapour.h"

CProg_Water::CProg_Water() : CMolecularGas(Gas::Water) {}
