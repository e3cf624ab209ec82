// The factory of the developed start world with its whole fleet at work: one frame with a full
// stack and every vehicle on the move, and one in-game hour with the trucks collected as they come
// back; each beside the same world without its vehicles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actors/CarMgr.h"
#include "actors/TriggerProxy.h"
#include "actors/vehicle/ForkliftProxy.h"
#include "actors/vehicle/TruckProxy.h"
#include "facilities/factory/FactoryInfo.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"

namespace {

using rw::CarMgr;
using rw::test::GameHarness;

void DevelopFactory(GameHarness& game) {
  if (std::string failure = rw::test::DevelopStartWorld(game); !failure.empty()) {
    std::fprintf(stderr, "developed world: %s\n", failure.c_str());
    std::abort();
  }
}

void RecycleFleet() {
  CarMgr& cars = CarMgr::Instance();
  for (const auto& truck : cars.truckList) truck->Recycle();
  for (const auto& forklift : cars.forkList) forklift->Recycle();
  cars.truckList.clear();
  cars.forkList.clear();
}

// Without its fleet the stack fills and the line stops; then the fleet comes back from the saved
// levels at its spots, the forklifts set off for the stack, and the trucks are sent out at once.
void FullStack(GameHarness& game, bool withFleet) {
  RecycleFleet();
  const rw::FactoryInfo& factory = *rw::WorldMgr::Instance().curWorld->factoryInfo;
  while (factory.curBatteryCount < factory.maxBatteryCount) game.RunSeconds(1);
  if (!withFleet) return;
  CarMgr::Instance().InitCar();
  for (const auto& truck : CarMgr::Instance().truckList) {
    truck->fsm.Fire(rw::FSMTrigger::Truck_GetFinish);
    truck->fsm.Fire(rw::FSMTrigger::Truck_Out);
  }
  game.Step();
  game.ClearMessages();
}

void CollectWaiting() {
  for (const auto& truck : CarMgr::Instance().truckList) {
    if (truck->GetState() == rw::TruckState::WaitCollect) truck->collectTrigger->clickAction();
  }
}

// One frame of that factory; ten seconds of them per run, in which the forklifts drive to the stack
// and take, and the trucks follow their way out.
void BM_OneFrameOfADevelopedFactory(benchmark::State& state) {
  const bool withFleet = state.range(0) != 0;
  GameHarness game;
  DevelopFactory(game);
  FullStack(game, withFleet);
  for (auto _ : state) {
    game.Step();
    game.ClearMessages();
  }
  state.counters["trucks"] = static_cast<double>(CarMgr::Instance().truckList.size());
  state.counters["forklifts"] = static_cast<double>(CarMgr::Instance().forkList.size());
}
BENCHMARK(BM_OneFrameOfADevelopedFactory)
    ->ArgName("fleet")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One in-game hour at 60 frames a second, headless, the trucks collected every ten seconds.
void BM_OneHourOfADevelopedFactory(benchmark::State& state) {
  const bool withFleet = state.range(0) != 0;
  GameHarness game;
  DevelopFactory(game);
  if (!withFleet) RecycleFleet();
  constexpr int kFrames = 3600 * 60;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; frame += 600) {
      game.Step(600);
      CollectWaiting();
      game.ClearMessages();
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneHourOfADevelopedFactory)
    ->ArgName("fleet")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace
