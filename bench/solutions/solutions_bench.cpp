// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "sim_bench.h"
#include "simulations/particles_and_states/dissolution.h"
#include "simulations/reactions/electrolysis.h"

namespace {

using simbench::StepAndDraw;
using simbench::StepOnly;

// The most particles: the High concentration with both electrodes metal, so that transfers
// run and the electrode group includes every kind of atom.
void ElectrolysisSetUp(CProg_Electrolysis& e) {
  e.ionConcentration = 9;
  e.metalLeft = true;
  e.metalRight = true;
  e.Reset();
}
// The ionic crystal with all its water, still whole.
void DissolutionSetUp(CProg_Dissolution& d) {
  d.ionic = true;
  d.Reset();
}

void ElectrolysisStep(benchmark::State& state) {
  StepOnly<CProg_Electrolysis>(state, ElectrolysisSetUp);
}
void ElectrolysisStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Electrolysis>(state, ElectrolysisSetUp);
}
void DissolutionStep(benchmark::State& state) {
  StepOnly<CProg_Dissolution>(state, DissolutionSetUp);
}
void DissolutionStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Dissolution>(state, DissolutionSetUp);
}

}  // namespace

BENCHMARK(ElectrolysisStep);
BENCHMARK(ElectrolysisStepDraw);
BENCHMARK(DissolutionStep);
BENCHMARK(DissolutionStepDraw);
