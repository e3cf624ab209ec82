// One frame of each shipped world kind with actors on the water at its most crowded: the developed
// start world (pier boats at every dock, the fishing arms with their fish, boxes and collection
// boat, the factory's fleet) and the developed lock world (boats in every lane with their tow
// boats, visitors at the service places, boats at the scanners, tourists in every tower seat),
// after a minute of play has filled them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "actors/boats/BoatProxy.h"
#include "actors/boats/LadderBoatProxy.h"
#include "actors/boats/PullBoatProxy.h"
#include "actors/fishing/FishProxy.h"
#include "actors/fishing/FishingBoatProxy.h"
#include "actors/fishing/FishingBoxProxy.h"
#include "actors/people/PhotoManProxy.h"
#include "actors/people/ServicePeopleProxy.h"
#include "actors/vehicle/ForkliftProxy.h"
#include "actors/vehicle/TruckProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "facilities/port/PortInfo.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"

namespace {

using rw::test::GameHarness;

constexpr double kFillSeconds = 60;

enum class Kind { Normal = 0, Lock = 1 };

void Develop(GameHarness& game, Kind kind) {
  std::string failure =
      kind == Kind::Lock ? rw::test::DevelopLockWorld(game) : rw::test::DevelopStartWorld(game);
  if (failure.empty()) return;
  std::fprintf(stderr, "developed world: %s\n", failure.c_str());
  std::abort();
}

// Actors of one kind active in the scene.
template <typename Proxy>
double Active() {
  int count = 0;
  for (const auto& object : engine::Scene::Current().objects()) {
    if (!object->IsDestroyed() && object->activeInHierarchy() && object->GetComponent<Proxy>() != nullptr)
      ++count;
  }
  return count;
}

// Tower seats taken, and all of them.
std::pair<double, double> TowerSeats() {
  int taken = 0;
  int all = 0;
  for (const auto& storey : rw::WorldMgr::Instance().curWorld->portInfo->canUseList) {
    taken += static_cast<int>(std::count(storey.begin(), storey.end(), false));
    all += static_cast<int>(storey.size());
  }
  return {taken, all};
}

// Argument: 0 the start world, 1 the lock world. Besides the mean, the slowest frame of the run.
void BM_OneFrameOfACrowdedWorld(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  GameHarness game;
  Develop(game, kind);
  game.RunSeconds(kFillSeconds);
  game.ClearMessages();
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Step();
    const double took =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, took);
    game.ClearMessages();
  }
  state.SetLabel(kind == Kind::Lock ? "lock world" : "start world");
  state.counters["slowest us"] = slowest;
  state.counters["objects"] = static_cast<double>(engine::Scene::Current().objects().size());
  state.counters["pier boats"] = Active<rw::BoatProxy>();
  state.counters["fish"] = Active<rw::FishProxy>();
  state.counters["fish boxes"] = Active<rw::FishingBoxProxy>();
  state.counters["collection boats"] = Active<rw::FishingBoatProxy>();
  state.counters["trucks+forklifts"] = Active<rw::TruckProxy>() + Active<rw::ForkliftProxy>();
  state.counters["lock boats"] = Active<rw::LadderBoatProxy>();
  state.counters["tow boats"] = Active<rw::PullBoatProxy>();
  state.counters["visitors"] = Active<rw::ServicePeopleProxy>();
  state.counters["tourists"] = Active<rw::PhotoManProxy>();
  if (kind == Kind::Lock) {
    const auto [taken, seats] = TowerSeats();
    state.counters["tower seats taken"] = taken;
    state.counters["tower seats"] = seats;
  }
}
BENCHMARK(BM_OneFrameOfACrowdedWorld)
    ->ArgName("lock")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
