// What a game event costs on the frame once the analytics services run: the facade's
// TrackCustomEvent over 100,000 events, and a burst of 1,000 events in one frame, with the event
// log written to a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/SDKBundle.h"

namespace {

using Quenvar::Analytics::AnalyticsManager;
using Quenvar::Bundles::SDKBundle;

// The bundle with its game-analytics service started and the event log going to a file.
class AnalyticsRunning {
 public:
  AnalyticsRunning() {
    engine::Log::SetConsoleEnabled(false);
    // Every log line goes to a file, as the program writes riverworks.log.
    logFile_ = std::make_unique<engine::LogFile>(logPath_);
    engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
    engine::Clock::Set(std::make_shared<engine::FakeClock>(int64_t{1797588000} * 1000000));
    engine::PlayerPrefs::OpenInMemory();
    AnalyticsManager::InstantiateGameAnalytics();
    file_ = std::filesystem::temp_directory_path() / "riverworks-analytics-bench.jsonl";
    engine::EventLog::SetFile(file_);
  }
  ~AnalyticsRunning() {
    engine::EventLog::SetFile({});
    std::filesystem::remove(file_);
    logFile_.reset();
    std::filesystem::remove(logPath_);
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::PlayerPrefs::Close();
  }

 private:
  std::filesystem::path file_;
  std::filesystem::path logPath_ = std::filesystem::temp_directory_path() / "riverworks-analytics-bench.log";
  std::unique_ptr<engine::LogFile> logFile_;
};

// What the end of every frame does with the logs.
void EndFrame() {
  engine::EventLog::Flush();
  engine::LogFile::FlushAll();
}

void BM_TrackCustomEvent(benchmark::State& state) {
  AnalyticsRunning running;
  int i = 0;
  for (auto _ : state) {
    SDKBundle::TrackCustomEvent("Unlock_Dam", {3, ++i % 40});
    // A busy frame's end, which writes out what the events logged.
    if (i % 100 == 0) EndFrame();
  }
}
BENCHMARK(BM_TrackCustomEvent)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_BurstOfAThousandEvents(benchmark::State& state) {
  AnalyticsRunning running;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) SDKBundle::TrackCustomEvent("Unlock_Boat", {1, i});
    // The frame's end writes the burst out.
    EndFrame();
  }
}
BENCHMARK(BM_BurstOfAThousandEvents)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
