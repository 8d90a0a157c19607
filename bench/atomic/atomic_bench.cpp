// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "sim_bench.h"
#include "simulations/atoms_and_nuclei/electron_structure.h"
#include "simulations/atoms_and_nuclei/nuclear_fission.h"
#include "simulations/atoms_and_nuclei/radioactive_decay.h"
#include "simulations/atoms_and_nuclei/rutherford_foil.h"

namespace {

using simbench::StepAndDraw;
using simbench::StepOnly;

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
// The settled lattice of thirty fuel nuclei.
void FissionSetUp(CProg_Fission&) {}
// After a chain reaction: about sixty nuclei, nearly all products.
void FissionChainSetUp(CProg_Fission& f) {
  f.FireNeutron();
  f.speed = simbench::kFast;
  for (int t = 0; t < 800; ++t) f.Step();
}
void DecaySetUp(CProg_Decay&) {}

void AtomStep(benchmark::State& state) {
  StepOnly<CProg_Atom>(state, AtomSetUp);
}
void AtomStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Atom>(state, AtomSetUp);
}
void FoilStep(benchmark::State& state) {
  StepOnly<CProg_Foil>(state, FoilSetUp);
}
void FoilStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Foil>(state, FoilSetUp);
}
void FissionStep(benchmark::State& state) {
  StepOnly<CProg_Fission>(state, FissionSetUp);
}
void FissionStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Fission>(state, FissionSetUp);
}
void FissionChainStep(benchmark::State& state) {
  StepOnly<CProg_Fission>(state, FissionChainSetUp);
}
void FissionChainStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Fission>(state, FissionChainSetUp);
}
void DecayStep(benchmark::State& state) {
  StepOnly<CProg_Decay>(state, DecaySetUp);
}
void DecayStepDraw(benchmark::State& state) {
  StepAndDraw<CProg_Decay>(state, DecaySetUp);
}

}  // namespace

BENCHMARK(AtomStep);
BENCHMARK(AtomStepDraw);
BENCHMARK(FoilStep);
BENCHMARK(FoilStepDraw);
BENCHMARK(FissionStep);
BENCHMARK(FissionStepDraw);
BENCHMARK(FissionChainStep);
BENCHMARK(FissionChainStepDraw);
BENCHMARK(DecayStep);
BENCHMARK(DecayStepDraw);
