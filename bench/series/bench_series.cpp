// What taking the counts costs beside the tick they are taken on: for every program, one Fast
// tick (Step alone, the cheaper half of a tick) and one recorder tick (the program's
// CollectSeries and, every tick, a row). The recorder's share of the tick is the ratio of the
// two times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/program_table.h"
#include "app/series_recorder.h"
#include "platform/rand.h"

namespace {

constexpr int kFast = 100;

std::unique_ptr<CProgram> Prepared(int id) {
  const CProgramRow* row = FindProgramRow(id);
  std::unique_ptr<CProgram> p = row->create();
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

void RecordSeries(benchmark::State& state, int id) {
  std::unique_ptr<CProgram> p = Prepared(id);
  CSeriesRecorder recorder;
  recorder.Restart(p.get());
  for (auto _ : state) {
    recorder.Tick(*p, kFast);
    benchmark::DoNotOptimize(recorder.Rows());
  }
  state.counters["series"] = static_cast<double>(recorder.Series().size());
}

}  // namespace

int main(int argc, char** argv) {
  for (int id : ProgramsOrder()) {
    if (!FindProgramRow(id)) continue;
    benchmark::RegisterBenchmark(("FastTick/" + std::to_string(id)).c_str(), FastTick, id);
    benchmark::RegisterBenchmark(("RecordSeries/" + std::to_string(id)).c_str(), RecordSeries, id);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
