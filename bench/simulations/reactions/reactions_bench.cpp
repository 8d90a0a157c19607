// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Every reaction simulation in its busiest setting: one Fast tick, alone and with a draw at
// 1000 pixels.
#include "sim_bench.h"
#include "simulations/reactions/carbon_oxygen.h"
#include "simulations/reactions/diatomic_reaction.h"
#include "simulations/reactions/electrolysis.h"
#include "simulations/reactions/hydrogen_oxygen.h"
#include "simulations/reactions/metal_oxygen.h"
#include "simulations/reactions/metal_sulfur.h"
#include "simulations/reactions/polymerisation.h"
#include "simulations/reactions/polythene.h"
#include "simulations/reactions/simple_reaction.h"

namespace {

using simbench::AsReset;

// High concentration with solvent: 39 molecules, the most this simulation makes.
void Crowded(CProg_Reaction& p) {
  p.solventMolecules = true;
  p.ResetWithMix(3);
}
void Equilibrium(CProg_Diatomic& p) {
  p.mechanism = CProg_Diatomic::Equilibrium;
}
// The mix with the most atoms, hot, so the gas moves fast and reactions happen.
template <class Program>
void Fullest(Program& p) {
  p.mix = 0;
  p.Reset();
  p.temperature = 120;
}
void Hot(CProg_Solids& p) {
  p.temperature = 120;
}
void TwoMonomers(CProg_Chain& p) {
  p.SetUpMonomers(CProg_Chain::kMonomerCount, true);
}
// The most particles: the High concentration with both electrodes metal, so that transfers
// run and the electrode group includes every kind of atom.
void ElectrolysisSetUp(CProg_Electrolysis& e) {
  e.ionConcentration = 9;
  e.metalLeft = true;
  e.metalRight = true;
  e.Reset();
}

MOLARIUM_BENCH_TICK("BM_Reaction", CProg_Reaction, Crowded);
MOLARIUM_BENCH_TICK("BM_Diatomic", CProg_Diatomic, Equilibrium);
MOLARIUM_BENCH_TICK("BM_Hydrogen", CProg_Hydrogen, AsReset<CProg_Hydrogen>);
MOLARIUM_BENCH_TICK("CProg_Burn/", CProg_Burn, Fullest<CProg_Burn>);
MOLARIUM_BENCH_TICK("CProg_Burn2/", CProg_Burn2, Fullest<CProg_Burn2>);
MOLARIUM_BENCH_TICK("CProg_Solids/", CProg_Solids, Hot);
MOLARIUM_BENCH_TICK("CProg_Chain/", CProg_Chain, AsReset<CProg_Chain>);
BENCHMARK(simbench::StepDraw<CProg_Chain, TwoMonomers>)->Name("CProg_Chain/TwoMonomers/StepDraw");
MOLARIUM_BENCH_TICK("CProg_Poly/", CProg_Poly, AsReset<CProg_Poly>);
MOLARIUM_BENCH_TICK("Electrolysis", CProg_Electrolysis, ElectrolysisSetUp);

}  // namespace
