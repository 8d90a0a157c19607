// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Changes of State, Diffusion, Dissolution, Brownian Motion and Gases: one Fast tick, alone
// and with a draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/particles_and_states/brownian_motion.h"
#include "simulations/particles_and_states/changes_of_state.h"
#include "simulations/particles_and_states/diffusion.h"
#include "simulations/particles_and_states/dissolution.h"
#include "simulations/particles_and_states/gases.h"

namespace {

using simbench::AsReset;

// Changes of State warm enough to be liquid, so pairs keep entering and leaving the cutoff,
// in the sealed box so the container tests run too.
void StatesSetUp(CProg_States& s) {
  s.boxType = CProg_States::BoxSealed;
  s.Reset();
  s.temperature = 30;
}
// The ionic crystal with all its water, still whole.
void DissolutionSetUp(CProg_Dissolution& d) {
  d.ionic = true;
  d.Reset();
}

MOLARIUM_BENCH_TICK("Gases", CProg_Gases, AsReset<CProg_Gases>);
MOLARIUM_BENCH_TICK("States", CProg_States, StatesSetUp);
MOLARIUM_BENCH_TICK("Diffusion", CProg_Diff, AsReset<CProg_Diff>);
MOLARIUM_BENCH_TICK("Dissolution", CProg_Dissolution, DissolutionSetUp);
MOLARIUM_BENCH_TICK("CProg_Brownian/", CProg_Brownian, AsReset<CProg_Brownian>);

}  // namespace
