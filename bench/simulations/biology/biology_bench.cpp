// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Digestion: one Fast tick, alone and with a draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/biology/digestion.h"

namespace {

using simbench::AsReset;
using simbench::Step;
using simbench::StepDraw;

// The fullest Digestion: chains, sugar, enzymes and the membrane.
void BothWithMembrane(CProg_Digestion& p) {
  p.initialMix = CProg_Digestion::MixBoth;
  p.membraneOn = true;
  p.Reset();
}

BENCHMARK(Step<CProg_Digestion, AsReset<CProg_Digestion>>)->Name("CProg_Digestion/Step");
BENCHMARK(StepDraw<CProg_Digestion, AsReset<CProg_Digestion>>)->Name("CProg_Digestion/StepDraw");
BENCHMARK(StepDraw<CProg_Digestion, BothWithMembrane>)
    ->Name("CProg_Digestion/BothMembrane/StepDraw");

}  // namespace
