// The lock world fully developed: five lanes cycling with their boats, every boat kind owned, every
// tow boat, scanner and service station open, the tower and the workers at their top.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "world/DamInfo.h"
#include "world/WorldMgr.h"

namespace {

using namespace rw;
using rw::test::GameHarness;

constexpr int kLock = rw::test::kLockWorld;

void Develop(GameHarness& game) {
  std::string failure = rw::test::DevelopLockWorld(game);
  if (failure.empty()) return;
  std::fprintf(stderr, "developed world: %s\n", failure.c_str());
  std::abort();
}

// One frame of the developed lock world with its five lanes cycling.
void BM_OneFrameOfADevelopedLockWorld(benchmark::State& state) {
  GameHarness game;
  Develop(game);
  game.RunSeconds(10);
  for (auto _ : state) {
    game.Step();
    game.ClearMessages();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneFrameOfADevelopedLockWorld)->Unit(benchmark::kMicrosecond);

// One in-game hour of that world at 60 frames a second, headless.
void BM_OneHourOfADevelopedLockWorld(benchmark::State& state) {
  GameHarness game;
  Develop(game);
  constexpr int kFrames = 3600 * 60;
  double paid = 0;
  for (auto _ : state) {
    const double before = WorldMgr::Instance().GetWorld(kLock)->damInfo->infoList[0]->OffsetGold();
    for (int frame = 0; frame < kFrames; ++frame) {
      game.Step();
      if (frame % 600 == 0) game.ClearMessages();
    }
    paid = WorldMgr::Instance().GetWorld(kLock)->damInfo->infoList[0]->OffsetGold() - before;
  }
  state.counters["lane0 paid"] = paid;
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneHourOfADevelopedLockWorld)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
