#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Format.h"
#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/FactoryView.h"
#include "facilities/port/PortInfo.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace {

using rw::test::GameHarness;

// Worlds 3 (frozen, with prestige models and parting gates) and 4 (with its factory door), every
// floor open at level 25 with every prestige done, booted in world 3; with `facilities`, both
// factories and both ports bought with three docks, and the three show spots of world 3 open.
void BootDevelopedWorlds(GameHarness& game, bool facilities = false) {
  for (int world : {3, 4}) {
    if (facilities) {
      rw::LocalSave::SetString(engine::Format("Factory_{0}_STATE", world), "Unlock");
      rw::LocalSave::SetString(engine::Format("Port_{0}_UNLOCK_STATE", world), "Unlock");
      rw::LocalSave::SetInt(engine::Format("Boat_{0}_1_LEVEL", world), rw::PortInfo::MAX_PORT);
    }
    for (int i = 0; facilities && world == 3 && i < 3; ++i) {
      rw::LocalSave::SetString(engine::Format("AquaticShowItem_3_{0}_UNLOCK_STATE", i), "Unlock");
    }
    for (int i = 0; i < 5; ++i) {
      rw::LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", world, i), "Unlock");
      rw::LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_LEVEL", world, i), 25);
      rw::LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_PRESTIGE_LEVEL", world, i), i + 1);
    }
  }
  rw::LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 4);
  rw::LocalSave::SetInt("CUR_WORLD_ID", 3);
  game.Restart();
  if (rw::WorldMgr::Instance().GetUnlockDamCount() != 5) std::abort();
}

// Carriers have filled every floor's pile.
void FillPiles() {
  for (int i = 0; i < 5; ++i) {
    rw::DamItemView* view = rw::WorldViewMgr::Instance().GetDamItemView(i);
    const rw::DamItemInfo* floor = view->Info();
    while (floor->curCount < floor->maxCount) view->AddMoney();
  }
}

// The factory's stack holds as many batteries (or loaves) as it can, as a line that ran long
// without forklifts leaves it.
void FillStack() {
  rw::FactoryView& view = rw::WorldViewMgr::Instance().View()->Factory();
  rw::FactoryInfo* factory = view.Info();
  const rw::WorldType type = rw::WorldMgr::Instance().GetWorldType();
  const std::string name =
      type == rw::WorldType::Fantasy ? rw::FactoryView::BREAD : rw::FactoryView::FullBatteryTemplate(type);
  while (view.BatteryRoot()->childCount() < factory->maxBatteryCount) {
    rw::ObjectPool::Instance().Get(rw::FactoryView::BATTERY_FOLDER, name, view.BatteryRoot(), false);
  }
  factory->curBatteryCount = factory->maxBatteryCount;
  view.RefreshBattery();
}

// Boats and diamonds have piled up on the pier as much as it shows.
void FillPier() {
  rw::PortInfo& port = *rw::WorldMgr::Instance().curWorld->portInfo;
  while (port.MoneyModelCount < rw::PortInfo::PORT_MONEY_MAX) rw::Send::SendMsg(rw::SendType::PortGainOnce);
  while (port.PortDiamond() < 10) port.AddDiamond();
}

// One world change: the old scene unbound and pooled, the next world's scene taken and bound. The
// frame that follows (in which the scene is announced) runs untimed.
void ChangeWorlds(benchmark::State& state, bool fullPiles, bool fullStacks = false) {
  GameHarness game;
  BootDevelopedWorlds(game, fullStacks);
  bool next = true;
  for (auto _ : state) {
    if (fullPiles || fullStacks) {
      state.PauseTiming();
      if (fullPiles) FillPiles();
      if (fullStacks) {
        FillStack();
        FillPier();
      }
      state.ResumeTiming();
    }
    rw::Send::SendMsg(rw::SendType::ChangeWorld, {next});
    next = !next;
    state.PauseTiming();
    game.Step();
    game.ClearMessages();
    state.ResumeTiming();
  }
  state.counters["changes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WorldChange(benchmark::State& state) { ChangeWorlds(state, false); }
BENCHMARK(BM_WorldChange)->Unit(benchmark::kMicrosecond);

void BM_WorldChangeWithFullPiles(benchmark::State& state) { ChangeWorlds(state, true); }
BENCHMARK(BM_WorldChangeWithFullPiles)->Unit(benchmark::kMicrosecond);

// Both factories open with full stacks, both piers with three docks and full piles of bundles, the
// frozen world's show open: the world left returns every battery, bundle and dock.
void BM_WorldChangeWithFullStacks(benchmark::State& state) { ChangeWorlds(state, false, true); }
BENCHMARK(BM_WorldChangeWithFullStacks)->Unit(benchmark::kMicrosecond);

// Full stacks and full piles.
void BM_WorldChangeWithFullPilesAndStacks(benchmark::State& state) { ChangeWorlds(state, true, true); }
BENCHMARK(BM_WorldChangeWithFullPilesAndStacks)->Unit(benchmark::kMicrosecond);

}  // namespace
