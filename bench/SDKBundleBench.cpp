// What the SDK bundle costs a player: loading its settings asset, its start-up through every gate
// to the SDK initialisation, the SDK clock's step, and the whole bundle's frame once it has started.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/core/QVSDKBundleBehaviour.h"
#include "sdk/core/QVSDKTime.h"
#include "sdk/core/SDKBundle.h"

namespace {

using Quenvar::Bundles::QVSDKBundleBehaviour;
using Quenvar::Bundles::QVSDKTime;
using Quenvar::Bundles::SDKBundle;

constexpr float kFrame = 1.0f / 60;

// A first start of the bundle alone on a fresh store, with the consent and age-signals services
// answering at once; the game itself is not booted, so only the bundle's own work is in the frames.
class BundleAlone {
 public:
  BundleAlone() {
    engine::ServiceSettings::Override("consent", {{"answer", "not-required"}, {"answer_seconds", 0}});
    engine::ServiceSettings::Override("age_signals", {{"answer", "adult"}, {"answer_seconds", 0}});
    engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
    engine::Clock::Set(std::make_shared<engine::FakeClock>(int64_t{1797588000} * 1000000));
  }
  ~BundleAlone() { TearDown(); }

  void Open() {
    engine::PlayerPrefs::OpenInMemory();
    engine::Time::Reset();
  }
  // Creates the bundle's root object and runs frames until the SDK initialisation ran.
  int StartToInit() {
    engine::GameObject::Create("QVSDKBundle")->AddComponent<QVSDKBundleBehaviour>();
    int frames = 0;
    while (!QVSDKBundleBehaviour::Instance()->isInitialized().has_value() && frames < 600) {
      engine::Scene::Current().Step(kFrame);
      ++frames;
    }
    return frames;
  }
  void TearDown() {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Scene::DestroyCurrent();
    engine::PlayerPrefs::Close();
  }
};

// From the bundle's creation to its SDK initialisation with every gate answered at once: the
// settings, the first version, the routine host and clock, consent, tracking, age signals, then
// analytics and the ads' start. Frames counts the frames the answers take to arrive.
void BM_StartUpToInitSDK(benchmark::State& state) {
  BundleAlone bundle;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bundle.Open();
    state.ResumeTiming();
    frames = bundle.StartToInit();
    state.PauseTiming();
    bundle.TearDown();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToInitSDK)->Unit(benchmark::kMicrosecond);

// One frame of the started bundle alone: its watchdog and frame-rate steps, the main-thread
// queue, the SDK clock, the ad facade and the service stand-ins.
void BM_StartedBundleFrame(benchmark::State& state) {
  BundleAlone bundle;
  bundle.Open();
  bundle.StartToInit();
  for (auto _ : state) engine::Scene::Current().Step(kFrame);
}
BENCHMARK(BM_StartedBundleFrame)->Unit(benchmark::kNanosecond);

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
