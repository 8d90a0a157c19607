// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "sim_bench.h"
#include "simulations/biology/digestion.h"
#include "simulations/reactions/polymerisation.h"
#include "simulations/reactions/polythene.h"

namespace {

using simbench::StepAndDraw;
using simbench::StepOnly;

template <class Program>
void AsReset(Program&) {}

void TwoMonomers(CProg_Chain& p) {
  // Runs after Prepare's Reset with the full kMonomerCount; only a StepDraw benchmark is
  // registered for this set-up.
  p.SetUpMonomers(CProg_Chain::kMonomerCount, true);
}

// The fullest Digestion: chains, sugar, enzymes and the membrane.
void BothWithMembrane(CProg_Digestion& p) {
  // Both options are set before this second Reset so that it builds the scene with them; Prepare's
  // first Reset used the options the program had before.
  p.initialMix = CProg_Digestion::MixBoth;
  p.membraneOn = true;
  p.Reset();
}

// Template arguments make each program and set-up pairing a separate function for BENCHMARK, and
// Name gives the reported label, such as CProg_Poly/Step.
template <class Program, void (*SetUp)(Program&)>
void Step(benchmark::State& state) {
  StepOnly<Program>(state, SetUp);
}
template <class Program, void (*SetUp)(Program&)>
void StepDraw(benchmark::State& state) {
  StepAndDraw<Program>(state, SetUp);
}

BENCHMARK(Step<CProg_Chain, AsReset<CProg_Chain>>)->Name("CProg_Chain/Step");
BENCHMARK(StepDraw<CProg_Chain, AsReset<CProg_Chain>>)->Name("CProg_Chain/StepDraw");
BENCHMARK(StepDraw<CProg_Chain, TwoMonomers>)->Name("CProg_Chain/TwoMonomers/StepDraw");
BENCHMARK(Step<CProg_Poly, AsReset<CProg_Poly>>)->Name("CProg_Poly/Step");
BENCHMARK(StepDraw<CProg_Poly, AsReset<CProg_Poly>>)->Name("CProg_Poly/StepDraw");
BENCHMARK(Step<CProg_Digestion, AsReset<CProg_Digestion>>)->Name("CProg_Digestion/Step");
BENCHMARK(StepDraw<CProg_Digestion, AsReset<CProg_Digestion>>)->Name("CProg_Digestion/StepDraw");
BENCHMARK(StepDraw<CProg_Digestion, BothWithMembrane>)
    ->Name("CProg_Digestion/BothMembrane/StepDraw");

}  // namespace
