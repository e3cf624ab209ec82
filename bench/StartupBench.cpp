#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ProgramRun.h"
#include "harness/GameHarness.h"
#include "harness/TempDataDir.h"

namespace {

using rw::test::GameHarness;

// The program from exec to its first main frame and out again: a process of its own each time, so
// every table and template is read anew. Skipped when a run fails.
void ColdStart(benchmark::State& state, const engine::test::TempDataDir* existingStore) {
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = existingStore ? nullptr : std::make_unique<engine::test::TempDataDir>();
    const std::string saveDir = (existingStore ? existingStore : fresh.get())->path().string();
    state.ResumeTiming();
    rw::test::ProgramRun run = rw::test::RunProgram({"--headless", "--seconds", "0", "--save-dir", saveDir});
    if (run.exitCode != 0) {
      state.SkipWithError(("the program failed: " + run.err).c_str());
      return;
    }
  }
}

// A first start: no store yet.
void BM_ColdStartWithAFreshStore(benchmark::State& state) { ColdStart(state, nullptr); }
BENCHMARK(BM_ColdStartWithAFreshStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later start, over the store ten minutes of play left.
void BM_ColdStartWithAnExistingStore(benchmark::State& state) {
  engine::test::TempDataDir store;
  if (rw::test::RunProgram({"--headless", "--seconds", "600", "--save-dir", store.path().string()})
          .exitCode != 0) {
    state.SkipWithError("the program could not play ten minutes");
    return;
  }
  ColdStart(state, &store);
}
BENCHMARK(BM_ColdStartWithAnExistingStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the start world.
void BM_OneFrameOfTheStartWorld(benchmark::State& state) {
  GameHarness game;
  for (auto _ : state) game.Step();
}
BENCHMARK(BM_OneFrameOfTheStartWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
