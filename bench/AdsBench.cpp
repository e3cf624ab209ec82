// What the ads cost a player per frame: a whole frame of the running game with and without the ads
// started, and the ads' own steps while an interstitial counts down and while an ad is on screen.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/services/AdMediationService.h"
#include "harness/GameHarness.h"
#include "sdk/ads/AdManager.h"

namespace {

using Quenvar::AdManager;

// The ads started as the bundle's start-up starts them, with one ad of each kind loaded.
void StartAds(rw::test::GameHarness& game) {
  AdManager::Instance().Init();
  game.RunSeconds(1);
  if (!AdManager::Instance().IsRewardADReady()) std::abort();
}

void BM_FrameWithoutAds(benchmark::State& state) {
  rw::test::GameHarness game;
  for (auto _ : state) game.Step();
}
BENCHMARK(BM_FrameWithoutAds)->Unit(benchmark::kMicrosecond);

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
