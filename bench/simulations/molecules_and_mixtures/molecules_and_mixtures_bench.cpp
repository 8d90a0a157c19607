// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The molecular gases, Mixture of Air and Mixture of Alkanes: one Fast tick, alone and with a
// draw at 1000 pixels.
#include "sim_bench.h"
#include "simulations/molecules_and_mixtures/air_mixture.h"
#include "simulations/molecules_and_mixtures/alkane_mixture.h"
#include "simulations/molecules_and_mixtures/ammonia.h"
#include "simulations/molecules_and_mixtures/carbon_dioxide.h"
#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"
#include "simulations/molecules_and_mixtures/methane.h"
#include "simulations/molecules_and_mixtures/nitrogen.h"
#include "simulations/molecules_and_mixtures/noble_gas.h"
#include "simulations/molecules_and_mixtures/water_vapour.h"

namespace {

using simbench::AsReset;

// The molecular gases with as many molecules as the panel offers: the heaviest tick they
// can have.
template <class Gas>
void Fullest(Gas& g) {
  g.SetMoleculeCount(g.Variant().fifteenAllowed ? 15 : 10);
}

MOLARIUM_BENCH_TICK("CProg_Air/", CProg_Air, AsReset<CProg_Air>);
MOLARIUM_BENCH_TICK("CProg_Oil/", CProg_Oil, AsReset<CProg_Oil>);
MOLARIUM_BENCH_TICK("CProg_Monatomic/", CProg_Monatomic, Fullest<CProg_Monatomic>);
MOLARIUM_BENCH_TICK("CProg_Nitrogen/", CProg_Nitrogen, Fullest<CProg_Nitrogen>);
MOLARIUM_BENCH_TICK("CProg_CO2/", CProg_CO2, Fullest<CProg_CO2>);
MOLARIUM_BENCH_TICK("CProg_Methane/", CProg_Methane, Fullest<CProg_Methane>);
MOLARIUM_BENCH_TICK("CProg_Ammonia/", CProg_Ammonia, Fullest<CProg_Ammonia>);
MOLARIUM_BENCH_TICK("CProg_Water/", CProg_Water, Fullest<CProg_Water>);
MOLARIUM_BENCH_TICK("CProg_HF/", CProg_HF, Fullest<CProg_HF>);

}  // namespace
