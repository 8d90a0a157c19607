// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What taking the counts costs beside the tick they are taken on: for every program, one Fast
// tick (Step alone, and Step with the scene's draw as the view runs it) and one recorder tick
// (the program's CollectSeries and a row). The recorder's share of the tick is the ratio of
// the times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/program_table.h"
#include "app/series_recorder.h"
#include "base/rand.h"
#include "gfx/raster_dc.h"

namespace {

constexpr int kFast = 100;

std::unique_ptr<CProgram> Prepared(int id) {
  const CProgramRow* row = FindProgramRow(id);
  std::unique_ptr<CProgram> p = row->Create();
  SRand(1);
  p->Reset();
  p->SetSpeed(kFast);
  // A little way in: reactions under way, decays begun.
  for (int i = 0; i < 20; ++i) p->Step();
  return p;
}

void FastTick(benchmark::State& state, int id) {
  std::unique_ptr<CProgram> p = Prepared(id);
  for (auto _ : state) {
    p->Step();
    benchmark::DoNotOptimize(p->atoms.data());
  }
}

// The whole tick as the view runs it: Step, then the scene drawn into a 1000-pixel square.
void FastTickDraw(benchmark::State& state, int id) {
  std::unique_ptr<CProgram> p = Prepared(id);
  CBitmap bitmap(1000, 1000);
  CRasterDC dc(bitmap);
  const RECT square{0, 0, 1000, 1000};
  p->PrepareImages(dc, square);
  for (auto _ : state) {
    p->Step();
    p->Draw(dc, square);
    benchmark::DoNotOptimize(bitmap.Data());
  }
}

void RecordSeries(benchmark::State& state, int id) {
  std::unique_ptr<CProgram> p = Prepared(id);
  // The dearest case: a row every tick, as at the start of every record (a full record takes
  // rows ever more rarely). Starting again before it is full keeps it there.
  CSeriesRecorder recorder;
  recorder.Restart(p.get());
  for (auto _ : state) {
    recorder.Tick(*p, kFast);
    if (recorder.Rows() + 1 >= CSeriesRecorder::kDefaultMaxRows) recorder.Restart(p.get());
    benchmark::DoNotOptimize(recorder.Rows());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const CProgramRow& row : ProgramTable()) {
    const int id = row.id;
    benchmark::RegisterBenchmark(("FastTick/" + std::to_string(id)).c_str(), FastTick, id);
    benchmark::RegisterBenchmark(("FastTickDraw/" + std::to_string(id)).c_str(), FastTickDraw, id);
    benchmark::RegisterBenchmark(("RecordSeries/" + std::to_string(id)).c_str(), RecordSeries, id);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
