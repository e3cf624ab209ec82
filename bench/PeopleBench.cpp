// One frame of a world whose four lower floors are open at the top level while the fifth is built:
// money carriers walking the dam lane, the five build workers and the hired utility vehicle all at
// work at once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "actors/PeopleMgr.h"
#include "actors/vehicle/CutCarProxy.h"
#include "facilities/shore/TreeItemView.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "types/ADType.h"
#include "world/BuildMgr.h"
#include "world/DamInfo.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace {

using rw::test::GameHarness;

rw::CutCarProxy* Vehicle() { return rw::WorldViewMgr::Instance().View()->Tree().GetItemView(4)->ADCar(); }

// Floors 0 to 3 of world 1 open at level 25, all five workers hired, floor 4 bought and the
// utility vehicle hired for it; twenty seconds later the carriers are on the lane and everyone
// else is out fetching or carrying.
void PeopleAtWork(GameHarness& game) {
  rw::CurrencyMgr::Instance().SetGold(1e30);
  auto& floors = rw::WorldMgr::Instance().curWorld->damInfo->infoList;
  floors[0]->TryUnlock();
  for (int i = 1; i < 4; ++i) floors[i]->Unlock();
  for (int i = 0; i < 4; ++i) {
    while (floors[i]->TryUpgrade()) {
    }
  }
  for (rw::BuildItemInfo* worker : rw::BuildMgr::Instance().GetCurList()) worker->TryUnlock();
  floors[4]->TryUnlock();
  if (floors[4]->State() != rw::UnlockState::WaitCount || Vehicle() == nullptr) std::abort();
  rw::Send::SendMsg(rw::SendType::UseAD, {true, rw::ADType::ADCar});
  game.RunSeconds(20);
  game.ClearMessages();
  if (rw::PeopleMgr::Instance().cutPeopleList.size() != 5 ||
      rw::PeopleMgr::Instance().damPeopleList.empty()) {
    std::fprintf(stderr, "the workers and carriers are not at work\n");
    std::abort();
  }
}

void BM_OneFrameWithCarriersWorkersAndTheVehicle(benchmark::State& state) {
  GameHarness game;
  PeopleAtWork(game);
  double carriers = 0;
  for (auto _ : state) {
    game.Step();
    game.ClearMessages();
    carriers += static_cast<double>(rw::PeopleMgr::Instance().damPeopleList.size());
  }
  if (rw::WorldMgr::Instance().curWorld->damInfo->infoList[4]->State() != rw::UnlockState::WaitCount ||
      !rw::WorldMgr::Instance().curWorld->adCarInUse) {
    state.SkipWithError("the floor was finished or the hire ended before the frames were measured");
  }
  state.counters["workers"] = static_cast<double>(rw::PeopleMgr::Instance().cutPeopleList.size());
  state.counters["carriers"] = carriers / static_cast<double>(state.iterations());
  state.counters["vehicleState"] = static_cast<double>(Vehicle()->state);
}

// 6000 frames are 100 s of play, within the vehicle's 180 s hire.
BENCHMARK(BM_OneFrameWithCarriersWorkersAndTheVehicle)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
