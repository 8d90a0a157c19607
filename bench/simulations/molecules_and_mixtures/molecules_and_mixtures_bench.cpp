// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The molecular gases, Mixture of Air and Mixture of Alkanes: one Fast tick, alone and with a
// draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/molecules_and_mixtures/air_mixture.h"
#include "simulations/molecules_and_mixtures/alkane_mixture.h"
#include "simulations/molecules_and_mixtures/ammonia.h"
#include "simulations/molecules_and_mixtures/carbon_dioxide.h"
#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"
#include "simulations/molecules_and_mixtures/methane.h"
#include "simulations/molecules_and_mixtures/nitrogen.h"
#include "simulations/molecules_and_mixtures/noble_gas.h"
#include "simulations/molecules_and_mixtures/water_vapour.h"

namespace {

using simbench::AsReset;
using simbench::Step;
using simbench::StepDraw;

// The molecular gases with as many molecules as the panel offers: the heaviest tick they
// can have.
template <class Gas>
void Fullest(Gas& g) {
  g.SetMoleculeCount(g.Variant().fifteenAllowed ? 15 : 10);
}

#define MOLARIUM_BENCH_PROGRAM(Program, SetUp)                      \
  BENCHMARK(Step<Program, SetUp<Program>>)->Name(#Program "/Step"); \
  BENCHMARK(StepDraw<Program, SetUp<Program>>)->Name(#Program "/StepDraw")

MOLARIUM_BENCH_PROGRAM(CProg_Air, AsReset);
MOLARIUM_BENCH_PROGRAM(CProg_Oil, AsReset);
MOLARIUM_BENCH_PROGRAM(CProg_Monatomic, Fullest);
MOLARIUM_BENCH_PROGRAM(CProg_Nitrogen, Fullest);
MOLARIUM_BENCH_PROGRAM(CProg_CO2, Fullest);
MOLARIUM_BENCH_PROGRAM(CProg_Methane, Fullest);
MOLARIUM_BENCH_PROGRAM(CProg_Ammonia, Fullest);
MOLARIUM_BENCH_PROGRAM(CProg_Water, Fullest);
MOLARIUM_BENCH_PROGRAM(CProg_HF, Fullest);

}  // namespace
