// The lock world fully developed: five lanes cycling with their boats, every boat kind owned, every
// tow boat, scanner and service station open.
#include <benchmark/benchmark.h>

#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace {

using namespace rw;
using rw::test::GameHarness;

constexpr int kLock = 2;
constexpr int kLanes = 5;

void Develop(GameHarness& game) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
  LocalSave::SetInt("CUR_WORLD_ID", kLock);
  game.Restart();
  WorldInfo& world = *WorldMgr::Instance().GetWorld(kLock);
  for (int i = 0; i < kLanes; ++i) {
    DamItemInfo& floor = *world.damInfo->infoList[i];
    floor.Unlock();
    floor.SetLevel(DamItemInfo::MAX_LEVEL);
    floor.RefreshData(false);
    floor.refreshModelAction(false);
  }
  for (LadderBoatInfo* kind : LadderBoatMgr::Instance().GetList(kLock)) kind->SetState(UnlockState::Unlock);
  for (PullItemInfo* line : PullMgr::Instance().GetList(kLock)) line->SetLevel(line->refPull->MaxLv);
  for (const auto& scanner : world.scanningInfo->InfoList()) scanner->SetState(UnlockState::Unlock);
  for (const auto& service : world.serviceInfo->InfoList()) service->SetState(UnlockState::Unlock);
  Send::SendMsg(SendType::RefreshWorldData);
  game.RunSeconds(5);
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
