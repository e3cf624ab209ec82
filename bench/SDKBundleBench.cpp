// What the SDK bundle's foundation costs a player: loading its settings asset at start-up, and the
// SDK clock's step in every frame of a running game.
#include <benchmark/benchmark.h>

#include "engine/scene/SingletonStorage.h"
#include "harness/GameHarness.h"
#include "sdk/core/QVSDKTime.h"
#include "sdk/core/SDKBundle.h"

namespace {

using Quenvar::Bundles::QVSDKTime;
using Quenvar::Bundles::SDKBundle;

// Reading "SDKBundle/Settings" from the data folder with its score defaults, as the first getter does.
void BM_LoadSettingsAsset(benchmark::State& state) {
  rw::test::GameHarness game;
  for (auto _ : state) {
    engine::SingletonRegistry::ResetAll();
    benchmark::DoNotOptimize(SDKBundle::SDKSettings());
  }
}
BENCHMARK(BM_LoadSettingsAsset)->Unit(benchmark::kMicrosecond);

// One frame's step of the SDK clock in a running game, minute events and active-time saves included.
void BM_SDKClockFrameStep(benchmark::State& state) {
  rw::test::GameHarness game;
  QVSDKTime& time = QVSDKTime::Instance();
  game.Step();
  for (auto _ : state) time.Update();
}
BENCHMARK(BM_SDKClockFrameStep)->Unit(benchmark::kNanosecond);

}  // namespace
