#include <benchmark/benchmark.h>

#include "harness/GameHarness.h"

namespace {

using rw::test::GameHarness;

// From nothing to the first main frame: store opened, tables loaded, managers started.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameHarness game;
    benchmark::DoNotOptimize(&game);
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the start world.
void BM_OneFrameOfTheStartWorld(benchmark::State& state) {
  GameHarness game;
  for (auto _ : state) game.Step();
}
BENCHMARK(BM_OneFrameOfTheStartWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
