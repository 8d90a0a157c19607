// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// One Fast tick of each reaction simulation in its busiest setting, alone and with a draw.
#include "sim_bench.h"
#include "simulations/reactions/diatomic_reaction.h"
#include "simulations/reactions/hydrogen_oxygen.h"
#include "simulations/reactions/simple_reaction.h"

namespace {

// High concentration with solvent: 39 molecules, the most this simulation makes.
void Crowded(CProg_Reaction& p) {
  p.solventMolecules = true;
  p.ResetWithMix(3);
}
void Equilibrium(CProg_Diatomic& p) {
  p.mechanism = CProg_Diatomic::Equilibrium;
}

void BM_ReactionStep(benchmark::State& s) {
  simbench::StepOnly<CProg_Reaction>(s, Crowded);
}
void BM_ReactionStepDraw(benchmark::State& s) {
  simbench::StepAndDraw<CProg_Reaction>(s, Crowded);
}
void BM_DiatomicStep(benchmark::State& s) {
  simbench::StepOnly<CProg_Diatomic>(s, Equilibrium);
}
void BM_DiatomicStepDraw(benchmark::State& s) {
  simbench::StepAndDraw<CProg_Diatomic>(s, Equilibrium);
}
void BM_HydrogenStep(benchmark::State& s) {
  simbench::StepOnly<CProg_Hydrogen>(s, nullptr);
}
void BM_HydrogenStepDraw(benchmark::State& s) {
  simbench::StepAndDraw<CProg_Hydrogen>(s, nullptr);
}

}  // namespace

BENCHMARK(BM_ReactionStep);
BENCHMARK(BM_ReactionStepDraw);
BENCHMARK(BM_DiatomicStep);
BENCHMARK(BM_DiatomicStepDraw);
BENCHMARK(BM_HydrogenStep);
BENCHMARK(BM_HydrogenStepDraw);
