/*
 * Times RefDataMgr::InitBasic alone, with console logging off and the singletons reset off the
 * clock before each load.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefWorld.h"

namespace {

// Every shipped table read from data/ into empty maps, as the cold start does.
void BM_LoadAllShippedTables(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, a later round would start from the singletons the previous one left.
    engine::SingletonRegistry::ResetAll();
    state.ResumeTiming();
    rw::RefDataMgr::Instance().InitBasic();
  }
  // The sizes are read before the closing reset, so they describe the last load.
  state.counters["worlds"] = static_cast<double>(rw::RefWorld::cacheMap().size());
  state.counters["texts"] = static_cast<double>(rw::RefLanguage::cacheMap().size());
  engine::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_LoadAllShippedTables)->Unit(benchmark::kMillisecond);

}  // namespace
