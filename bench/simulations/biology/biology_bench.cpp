// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Digestion: one Fast tick, alone and with a draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/biology/digestion.h"

namespace {

using simbench::AsReset;

// The fullest Digestion: chains, sugar, enzymes and the membrane.
void BothWithMembrane(CProg_Digestion& p) {
  p.initialMix = CProg_Digestion::MixBoth;
  p.membraneOn = true;
  p.Reset();
}

MOLARIUM_BENCH_TICK("CProg_Digestion/", CProg_Digestion, AsReset<CProg_Digestion>);
BENCHMARK(simbench::StepDraw<CProg_Digestion, BothWithMembrane>)
    ->Name("CProg_Digestion/BothMembrane/StepDraw");

}  // namespace
