/*
 * Times PlayerPrefs::Save alone against a database file in a temporary folder: each iteration
 * gives the keys new values off the clock, then saves them on it. The store is closed before its
 * folder is removed.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 10000;

// The save a player waits on after a busy minute: 10,000 keys changed since the last one.
void BM_SaveTenThousandChangedKeys(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "riverworks-prefs-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the path is copied from pattern only after it succeeds.
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const fs::path dir = pattern;
  engine::PlayerPrefs::Open(dir / "prefs.db");

  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i)
    keys.push_back("Bam_" + std::to_string(i % 7) + "_" + std::to_string(i) + "_FLOOR_LEVEL");

  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A higher number each round makes every value differ from the saved one: in round 3, keys 0,
    // 1 and 2 get 3, 1.5 and "3".
    ++generation;
    for (int i = 0; i < kKeys; ++i) {
      switch (i % 3) {
        case 0:
          engine::PlayerPrefs::SetInt(keys[i], generation);
          break;
        case 1:
          engine::PlayerPrefs::SetFloat(keys[i], static_cast<float>(generation) * 0.5f);
          break;
        default:
          engine::PlayerPrefs::SetString(keys[i], std::to_string(generation));
      }
    }
    state.ResumeTiming();
    engine::PlayerPrefs::Save();
  }
  state.counters["keys"] = kKeys;

  engine::PlayerPrefs::Close();
  fs::remove_all(dir);
}

BENCHMARK(BM_SaveTenThousandChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
