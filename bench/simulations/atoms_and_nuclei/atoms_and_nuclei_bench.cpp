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

MOLARIUM_BENCH_TICK("Atom", CProg_Atom, AtomSetUp);
MOLARIUM_BENCH_TICK("Foil", CProg_Foil, FoilSetUp);
// The settled lattice of thirty fuel nuclei.
MOLARIUM_BENCH_TICK("Fission", CProg_Fission, AsReset<CProg_Fission>);
MOLARIUM_BENCH_TICK("FissionChain", CProg_Fission, FissionChainSetUp);
MOLARIUM_BENCH_TICK("Decay", CProg_Decay, AsReset<CProg_Decay>);

}  // namespace
