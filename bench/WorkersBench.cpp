// One frame of a world with a floor under construction and all five build workers at work, and the
// same world's frame without them: the difference is what the workers cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "actors/PeopleMgr.h"
#include "actors/workers/CutPeopleProxy.h"
#include "framework/CurrencyMgr.h"
#include "harness/BuildWorkers.h"
#include "harness/GameHarness.h"
#include "world/BuildMgr.h"
#include "world/DamInfo.h"
#include "world/WorldMgr.h"

namespace {

using rw::test::GameHarness;

// Floors 0 to 3 of world 1 open, all five workers hired at level 1, floor 4 bought; ten seconds
// later every worker is out fetching or carrying.
void BuildTheLastFloor(GameHarness& game, bool withWorkers) {
  rw::CurrencyMgr::Instance().SetGold(1e30);
  auto& floors = rw::WorldMgr::Instance().curWorld->damInfo->infoList;
  floors[0]->TryUnlock();
  for (int i = 1; i < 4; ++i) floors[i]->Unlock();
  for (rw::BuildItemInfo* worker : rw::BuildMgr::Instance().GetCurList()) worker->TryUnlock();
  if (!withWorkers) rw::test::DismissBuildWorkers();
  floors[4]->TryUnlock();
  if (floors[4]->State() != rw::UnlockState::WaitCount) std::abort();
  game.RunSeconds(10);
  game.ClearMessages();
  if (withWorkers && rw::PeopleMgr::Instance().cutPeopleList.size() != 5) {
    std::fprintf(stderr, "the five workers are not at work\n");
    std::abort();
  }
}

void OneFrame(benchmark::State& state, bool withWorkers) {
  GameHarness game;
  BuildTheLastFloor(game, withWorkers);
  for (auto _ : state) {
    game.Step();
    game.ClearMessages();
  }
  if (rw::WorldMgr::Instance().curWorld->damInfo->infoList[4]->State() != rw::UnlockState::WaitCount) {
    state.SkipWithError("the floor was finished before the frames were measured");
  }
  int carrying = 0;
  for (const auto& worker : rw::PeopleMgr::Instance().cutPeopleList) {
    if (worker && worker->curCount > 0) ++carrying;
  }
  state.counters["workers"] = static_cast<double>(rw::PeopleMgr::Instance().cutPeopleList.size());
  state.counters["carrying"] = carrying;
}

void BM_OneFrameWithFiveWorkersBuilding(benchmark::State& state) { OneFrame(state, true); }
void BM_OneFrameOfTheSameWorldWithoutWorkers(benchmark::State& state) { OneFrame(state, false); }

// 20000 frames are about 330 s of play: the floor's 270 pieces are not all in by then.
BENCHMARK(BM_OneFrameWithFiveWorkersBuilding)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_OneFrameOfTheSameWorldWithoutWorkers)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
