// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "sim_bench.h"
#include "simulations/reactions/carbon_oxygen.h"
#include "simulations/reactions/metal_oxygen.h"
#include "simulations/reactions/metal_sulfur.h"

namespace {

using simbench::StepAndDraw;
using simbench::StepOnly;

// The mix with the most atoms, hot, so the gas moves fast and reactions happen.
template <class Program>
void Fullest(Program& p) {
  // Mix 0 is chosen before Reset so the rebuilt scene uses it; temperature comes after, so the
  // timed ticks keep 120 whatever Reset sets.
  p.mix = 0;
  p.Reset();
  p.temperature = 120;
}

// No Reset follows here, so the temperature goes onto the scene Prepare's Reset built.
void Hot(CProg_Solids& p) {
  p.temperature = 120;
}

template <class Program, void (*SetUp)(Program&)>
void Step(benchmark::State& state) {
  StepOnly<Program>(state, SetUp);
}
template <class Program, void (*SetUp)(Program&)>
void StepDraw(benchmark::State& state) {
  StepAndDraw<Program>(state, SetUp);
}

// Each program gets a Step and a StepDraw entry under one set-up, so the draw's cost is the
// difference of the two times.
BENCHMARK(Step<CProg_Burn, Fullest<CProg_Burn>>)->Name("CProg_Burn/Step");
BENCHMARK(StepDraw<CProg_Burn, Fullest<CProg_Burn>>)->Name("CProg_Burn/StepDraw");
BENCHMARK(Step<CProg_Burn2, Fullest<CProg_Burn2>>)->Name("CProg_Burn2/Step");
BENCHMARK(StepDraw<CProg_Burn2, Fullest<CProg_Burn2>>)->Name("CProg_Burn2/StepDraw");
BENCHMARK(Step<CProg_Solids, Hot>)->Name("CProg_Solids/Step");
BENCHMARK(StepDraw<CProg_Solids, Hot>)->Name("CProg_Solids/StepDraw");

}  // namespace
