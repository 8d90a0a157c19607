// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Radioactive Decay, Rutherford's Foil, Nuclear Fission and Electron Structure: one Fast tick,
// alone and with a draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/atoms_and_nuclei/electron_structure.h"
#include "simulations/atoms_and_nuclei/nuclear_fission.h"
#include "simulations/atoms_and_nuclei/radioactive_decay.h"
#include "simulations/atoms_and_nuclei/rutherford_foil.h"

namespace {

using simbench::AsReset;
using simbench::Step;
using simbench::StepDraw;

// Calcium with all twenty electrons, the most there can be.
void AtomSetUp(CProg_Atom& a) {
  while (a.atomicNumber < CProg_Atom::kMaxZ) a.OnPanelCommand(CProg_Atom::kZUp);
}
// The Planetary model at High intensity, run until the beam fills the box.
void FoilSetUp(CProg_Foil& f) {
  f.OnPanelCommand(f.kIntensityButtons[3]);
  f.speed = simbench::kFast;
  for (int t = 0; t < 400; ++t) f.Step();
}
// After a chain reaction: about sixty nuclei, nearly all products.
void FissionChainSetUp(CProg_Fission& f) {
  f.FireNeutron();
  f.speed = simbench::kFast;
  for (int t = 0; t < 800; ++t) f.Step();
}

BENCHMARK(Step<CProg_Atom, AtomSetUp>)->Name("AtomStep");
BENCHMARK(StepDraw<CProg_Atom, AtomSetUp>)->Name("AtomStepDraw");
BENCHMARK(Step<CProg_Foil, FoilSetUp>)->Name("FoilStep");
BENCHMARK(StepDraw<CProg_Foil, FoilSetUp>)->Name("FoilStepDraw");
// The settled lattice of thirty fuel nuclei.
BENCHMARK(Step<CProg_Fission, AsReset<CProg_Fission>>)->Name("FissionStep");
BENCHMARK(StepDraw<CProg_Fission, AsReset<CProg_Fission>>)->Name("FissionStepDraw");
BENCHMARK(Step<CProg_Fission, FissionChainSetUp>)->Name("FissionChainStep");
BENCHMARK(StepDraw<CProg_Fission, FissionChainSetUp>)->Name("FissionChainStepDraw");
BENCHMARK(Step<CProg_Decay, AsReset<CProg_Decay>>)->Name("DecayStep");
BENCHMARK(StepDraw<CProg_Decay, AsReset<CProg_Decay>>)->Name("DecayStepDraw");

}  // namespace
