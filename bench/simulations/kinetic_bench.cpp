// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "sim_bench.h"
#include "simulations/particles_and_states/changes_of_state.h"
#include "simulations/particles_and_states/diffusion.h"
#include "simulations/particles_and_states/gases.h"

namespace {

using simbench::StepAndDraw;
using simbench::StepOnly;

// Gases at its reset state, running.
void GasesSetUp(CProg_Gases&) {}
// Changes of State warm enough to be liquid, so pairs keep entering and leaving the cutoff,
// in the sealed box so the container tests run too.
void StatesSetUp(CProg_States& s) {
  s.boxType = CProg_States::BoxSealed;
  s.Reset();
  s.temperature = 30;
}
void DiffusionSetUp(CProg_Diff&) {}

void GasesStep(benchmark::State& state) {
  StepOnly<CProg_Gases>(state, GasesSetUp);
}
void GasesStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Gases>(state, GasesSetUp);
}
void StatesStep(benchmark::State& state) {
  StepOnly<CProg_States>(state, StatesSetUp);
}
void StatesStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_States>(state, StatesSetUp);
}
void DiffusionStep(benchmark::State& state) {
  StepOnly<CProg_Diff>(state, DiffusionSetUp);
}
void DiffusionStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Diff>(state, DiffusionSetUp);
}

}  // namespace

BENCHMARK(GasesStep);
BENCHMARK(GasesStepDraw);
BENCHMARK(StatesStep);
BENCHMARK(StatesStepDraw);
BENCHMARK(DiffusionStep);
BENCHMARK(DiffusionStepDraw);
