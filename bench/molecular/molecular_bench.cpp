// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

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
#include "simulations/particles_and_states/brownian_motion.h"

namespace {

using simbench::StepAndDraw;
using simbench::StepOnly;

// The molecular gases with as many molecules as the panel offers: the heaviest tick they
// can have.
template <class Gas>
void Fullest(Gas& g) {
  // Prepare has already reset the program from seed 1 before this runs, so the timed ticks start
  // from the new count: 15 where the program's variant sets fifteenAllowed, 10 otherwise.
  g.SetMoleculeCount(g.Variant().fifteenAllowed ? 15 : 10);
}

// Empty set-up: the benchmark times the program just as Prepare's Reset leaves it.
template <class Program>
void AsReset(Program&) {}

// Taking the set-up as a template argument turns each program and set-up pair into its own plain
// function that BENCHMARK can register.
template <class Program, void (*SetUp)(Program&)>
void Step(benchmark::State& state) {
  StepOnly<Program>(state, SetUp);
}
template <class Program, void (*SetUp)(Program&)>
void StepDraw(benchmark::State& state) {
  StepAndDraw<Program>(state, SetUp);
}

// SetUp must name a template, since it is instantiated with Program; #Program joins the literal,
// so CProg_CO2 gives CProg_CO2/Step and CProg_CO2/StepDraw.
#define MOLARIUM_BENCH_PROGRAM(Program, SetUp)                      \
  BENCHMARK(Step<Program, SetUp<Program>>)->Name(#Program "/Step"); \
  BENCHMARK(StepDraw<Program, SetUp<Program>>)->Name(#Program "/StepDraw")

MOLARIUM_BENCH_PROGRAM(CProg_Brownian, AsReset);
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
