// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// One animation tick of a simulation at Fast speed, measured alone and followed by a draw of
// the whole scene into a 1000-pixel square, as the view does on every timer message.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "base/rand.h"
#include "framework/program.h"
#include "gfx/gdi.h"
#include "gfx/raster_dc.h"

namespace simbench {

constexpr int kFast = 100;
constexpr int kSceneSide = 1000;

// Resets the program from a fixed seed, lets `setUp` choose its options (temperature, ...),
// then runs it at Fast speed.
template <class Program>
void Prepare(Program& p, const std::function<void(Program&)>& setUp) {
  SRand(1);
  p.Reset();
  if (setUp) setUp(p);
  p.speed = kFast;
}

template <class Program>
void StepOnly(benchmark::State& state, std::function<void(Program&)> setUp) {
  Program p;
  Prepare(p, setUp);
  for (auto _ : state) {
    p.Step();
    benchmark::DoNotOptimize(p.atoms.data());
  }
}

template <class Program>
void StepAndDraw(benchmark::State& state, std::function<void(Program&)> setUp) {
  Program p;
  Prepare(p, setUp);
  CBitmap bitmap(kSceneSide, kSceneSide);
  CRasterDC dc(bitmap);
  const RECT square{0, 0, kSceneSide, kSceneSide};
  p.PrepareImages(dc, square);
  for (auto _ : state) {
    p.Step();
    p.Draw(dc, square);
    benchmark::DoNotOptimize(bitmap.Data());
  }
}

// The two measures of a program under one set-up, for BENCHMARK(...)->Name(...).
template <class Program, void (*SetUp)(Program&)>
void Step(benchmark::State& state) {
  StepOnly<Program>(state, SetUp);
}
template <class Program, void (*SetUp)(Program&)>
void StepDraw(benchmark::State& state) {
  StepAndDraw<Program>(state, SetUp);
}

// The set-up of a program measured as Reset leaves it.
template <class Program>
void AsReset(Program&) {}

// Registers <name>Step and <name>StepDraw: one Fast tick of Program set up by SetUp, alone and
// followed by a draw.
#define MOLARIUM_BENCH_TICK(name, Program, SetUp)               \
  BENCHMARK(simbench::Step<Program, SetUp>)->Name(name "Step"); \
  BENCHMARK(simbench::StepDraw<Program, SetUp>)->Name(name "StepDraw")

}  // namespace simbench
