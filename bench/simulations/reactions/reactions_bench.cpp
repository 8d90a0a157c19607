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
using simbench::Step;
using simbench::StepDraw;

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

BENCHMARK(Step<CProg_Reaction, Crowded>)->Name("BM_ReactionStep");
BENCHMARK(StepDraw<CProg_Reaction, Crowded>)->Name("BM_ReactionStepDraw");
BENCHMARK(Step<CProg_Diatomic, Equilibrium>)->Name("BM_DiatomicStep");
BENCHMARK(StepDraw<CProg_Diatomic, Equilibrium>)->Name("BM_DiatomicStepDraw");
BENCHMARK(Step<CProg_Hydrogen, AsReset<CProg_Hydrogen>>)->Name("BM_HydrogenStep");
BENCHMARK(StepDraw<CProg_Hydrogen, AsReset<CProg_Hydrogen>>)->Name("BM_HydrogenStepDraw");
BENCHMARK(Step<CProg_Burn, Fullest<CProg_Burn>>)->Name("CProg_Burn/Step");
BENCHMARK(StepDraw<CProg_Burn, Fullest<CProg_Burn>>)->Name("CProg_Burn/StepDraw");
BENCHMARK(Step<CProg_Burn2, Fullest<CProg_Burn2>>)->Name("CProg_Burn2/Step");
BENCHMARK(StepDraw<CProg_Burn2, Fullest<CProg_Burn2>>)->Name("CProg_Burn2/StepDraw");
BENCHMARK(Step<CProg_Solids, Hot>)->Name("CProg_Solids/Step");
BENCHMARK(StepDraw<CProg_Solids, Hot>)->Name("CProg_Solids/StepDraw");
BENCHMARK(Step<CProg_Chain, AsReset<CProg_Chain>>)->Name("CProg_Chain/Step");
BENCHMARK(StepDraw<CProg_Chain, AsReset<CProg_Chain>>)->Name("CProg_Chain/StepDraw");
BENCHMARK(StepDraw<CProg_Chain, TwoMonomers>)->Name("CProg_Chain/TwoMonomers/StepDraw");
BENCHMARK(Step<CProg_Poly, AsReset<CProg_Poly>>)->Name("CProg_Poly/Step");
BENCHMARK(StepDraw<CProg_Poly, AsReset<CProg_Poly>>)->Name("CProg_Poly/StepDraw");
BENCHMARK(Step<CProg_Electrolysis, ElectrolysisSetUp>)->Name("ElectrolysisStep");
BENCHMARK(StepDraw<CProg_Electrolysis, ElectrolysisSetUp>)->Name("ElectrolysisStepDraw");

}  // namespace
