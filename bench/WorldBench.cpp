#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Format.h"
#include "framework/LocalSave.h"
#include "harness/GameHarness.h"
#include "world/WorldMgr.h"

namespace {

using rw::test::GameHarness;

// World 1 with all five floors open at level 25, booted from its save.
void BootDevelopedWorld(GameHarness& game) {
  for (int i = 0; i < 5; ++i) {
    rw::LocalSave::SetString(engine::Format("Bam_1_{0}_UNLOCK_STATE", i), "Unlock");
    rw::LocalSave::SetInt(engine::Format("Bam_1_{0}_FLOOR_LEVEL", i), 25);
  }
  game.Restart();
  if (rw::WorldMgr::Instance().GetUnlockDamCount() != 5) std::abort();
}

// One frame of that world.
void BM_OneFrameOfADevelopedWorld(benchmark::State& state) {
  GameHarness game;
  BootDevelopedWorld(game);
  for (auto _ : state) {
    game.Step();
    game.ClearMessages();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneFrameOfADevelopedWorld)->Unit(benchmark::kMicrosecond);

// One in-game hour of that world at 60 frames a second, headless.
void BM_OneHourOfADevelopedWorld(benchmark::State& state) {
  GameHarness game;
  BootDevelopedWorld(game);
  constexpr int kFrames = 3600 * 60;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; frame += 600) {
      game.Step(600);
      game.ClearMessages();
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneHourOfADevelopedWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
