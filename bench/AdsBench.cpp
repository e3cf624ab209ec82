// What the ads cost a player per frame: a whole frame of the running game with its ads started, the
// ads' own steps within it, and a frame while an ad plays over the game.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/services/AdMediationService.h"
#include "harness/GameHarness.h"
#include "sdk/ads/AdManager.h"

namespace {

using Quenvar::AdManager;

// The bundle's start-up has passed its gates and started the ads, and one ad of each kind is loaded.
void StartAds(rw::test::GameHarness& game) {
  game.RunSeconds(3);
  if (!AdManager::Instance().IsRewardADReady()) std::abort();
}

void BM_FrameWithAdsRunning(benchmark::State& state) {
  rw::test::GameHarness game;
  StartAds(game);
  for (auto _ : state) game.Step();
}
BENCHMARK(BM_FrameWithAdsRunning)->Unit(benchmark::kMicrosecond);

// The ads' own per-frame work: the facade's timers and the service's step, nothing else.
void BM_AdsStepsPerFrame(benchmark::State& state) {
  rw::test::GameHarness game;
  StartAds(game);
  AdManager& ads = AdManager::Instance();
  engine::AdMediationService& service = engine::AdMediationService::Instance();
  for (auto _ : state) {
    ads.Update();
    service.RunFrame();
  }
}
BENCHMARK(BM_AdsStepsPerFrame)->Unit(benchmark::kNanosecond);

// A frame while a rewarded ad plays over the game; the played ad is replaced by a fresh one.
void BM_FrameWhileAnAdPlays(benchmark::State& state) {
  rw::test::GameHarness game;
  StartAds(game);
  AdManager& ads = AdManager::Instance();
  engine::AdMediationService& service = engine::AdMediationService::Instance();
  for (auto _ : state) {
    if (!service.IsShowingAd()) {
      state.PauseTiming();
      while (!ads.IsRewardADReady()) game.Step();
      ads.ShowRewardAD("Offline", [] {});
      game.Step(2);
      state.ResumeTiming();
    }
    game.Step();
  }
}
BENCHMARK(BM_FrameWhileAnAdPlays)->Unit(benchmark::kMicrosecond);

}  // namespace
