// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The costs that bound a tick and a resize: the pair sweep of a dense gas and building one
// large sphere image.
#include <benchmark/benchmark.h>

#include "framework/kinetics.h"
#include "gfx/raster_dc.h"
#include "gfx/sphere_images.h"

namespace {

// 150 particles spread at random over the box: one Fast tick is 100 sweeps of all pairs.
kinetics::AtomList DenseGas(int n) {
  SRand(1);
  kinetics::AtomList atoms;
  for (int i = 0; i < n; ++i) {
    atoms.push_back(std::make_unique<CAtom>(0));
    atoms.back()->x = Rand() * 0.96 / 32767 + 0.02;
    atoms.back()->y = Rand() * 0.96 / 32767 + 0.02;
  }
  return atoms;
}

void SweepTick(benchmark::State& state, const kinetics::CPairRule& rule) {
  constexpr int kParticles = 150;
  constexpr int kSubSteps = 100;
  kinetics::AtomList atoms = DenseGas(kParticles);
  for (auto _ : state) {
    for (int s = 0; s < kSubSteps; ++s) kinetics::SoftRepulsionAll(atoms, rule);
    benchmark::DoNotOptimize(atoms.front()->ax);
    benchmark::ClobberMemory();
  }
  const double pairs = kParticles * (kParticles - 1) / 2.0 * kSubSteps;
  // Seconds per pair visit (printed with an SI prefix, e.g. "1.2n").
  state.counters["per_pair"] =
      benchmark::Counter(pairs * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The gas of the Gases simulation (cutoff 0.1, no floor) and of the molecular gases (cutoff
// 0.15 with a floor: more pairs inside the cutoff).
void BM_PairSweep_Gases(benchmark::State& state) {
  SweepTick(state, kinetics::CPairRule::Soft(0.025, 0.1));
}
void BM_PairSweep_Molecular(benchmark::State& state) {
  SweepTick(state, kinetics::CPairRule::Floored(0.022, 0.15, 0.01));
}
BENCHMARK(BM_PairSweep_Gases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairSweep_Molecular)->Unit(benchmark::kMicrosecond);

// The largest sphere a 2048-pixel copy asks for (w/15 + 1).
void BM_BuildSphere137(benchmark::State& state) {
  CRasterDC screen(4, 4);
  CRender sphere;
  for (auto _ : state) {
    sphere.Build(screen, 137, 0x00FFFF, false);
    benchmark::DoNotOptimize(sphere.image.Data());
  }
}
BENCHMARK(BM_BuildSphere137)->Unit(benchmark::kMillisecond);

void BM_BuildPlusSphere137(benchmark::State& state) {
  CRasterDC screen(4, 4);
  CRender sphere;
  for (auto _ : state) {
    sphere.BuildPlus(screen, 137, 0xFF8080, true);
    benchmark::DoNotOptimize(sphere.image.Data());
  }
}
BENCHMARK(BM_BuildPlusSphere137)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
