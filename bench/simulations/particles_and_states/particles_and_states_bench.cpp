// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Changes of State, Diffusion, Dissolution, Brownian Motion and Gases: one Fast tick, alone
// and with a draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/particles_and_states/brownian_motion.h"
#include "simulations/particles_and_states/changes_of_state.h"
#include "simulations/particles_and_states/diffusion.h"
#include "simulations/particles_and_states/dissolution.h"
#include "simulations/particles_and_states/gases.h"

namespace {

using simbench::AsReset;
using simbench::Step;
using simbench::StepDraw;

// Changes of State warm enough to be liquid, so pairs keep entering and leaving the cutoff,
// in the sealed box so the container tests run too.
void StatesSetUp(CProg_States& s) {
  s.boxType = CProg_States::BoxSealed;
  s.Reset();
  s.temperature = 30;
}
// The ionic crystal with all its water, still whole.
void DissolutionSetUp(CProg_Dissolution& d) {
  d.ionic = true;
  d.Reset();
}

BENCHMARK(Step<CProg_Gases, AsReset<CProg_Gases>>)->Name("GasesStep");
BENCHMARK(StepDraw<CProg_Gases, AsReset<CProg_Gases>>)->Name("GasesStepDraw");
BENCHMARK(Step<CProg_States, StatesSetUp>)->Name("StatesStep");
BENCHMARK(StepDraw<CProg_States, StatesSetUp>)->Name("StatesStepDraw");
BENCHMARK(Step<CProg_Diff, AsReset<CProg_Diff>>)->Name("DiffusionStep");
BENCHMARK(StepDraw<CProg_Diff, AsReset<CProg_Diff>>)->Name("DiffusionStepDraw");
BENCHMARK(Step<CProg_Dissolution, DissolutionSetUp>)->Name("DissolutionStep");
BENCHMARK(StepDraw<CProg_Dissolution, DissolutionSetUp>)->Name("DissolutionStepDraw");
BENCHMARK(Step<CProg_Brownian, AsReset<CProg_Brownian>>)->Name("CProg_Brownian/Step");
BENCHMARK(StepDraw<CProg_Brownian, AsReset<CProg_Brownian>>)->Name("CProg_Brownian/StepDraw");

}  // namespace
