// Navigation: building a world's meshes, a world change with its meshes, and path queries.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace {

using engine::NavArea;
using engine::Vector3;
using rw::test::GameHarness;

// Booted in world 1 with world 2 open, so the change goes back and forth between them.
void BootTwoWorlds(GameHarness& game) {
  rw::LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", 1, 0), "Unlock");
  rw::LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 2);
  rw::LocalSave::SetInt("CUR_WORLD_ID", 1);
  game.Restart();
}

const engine::GameObject& CurrentWorldScene() { return *rw::WorldViewMgr::Instance().View()->ItemGO(); }

// Baking a world: collecting the marked ground of its scene and building its land and water meshes.
void BM_NavMeshBuildFromTemplate(benchmark::State& state) {
  GameHarness game;
  const engine::Transform& root = *CurrentWorldScene().transform();
  for (auto _ : state) {
    const engine::NavGeometry geometry = engine::CollectNavGeometry(root);
    auto land = engine::BuildNavMesh(geometry, NavArea::Land);
    auto water = engine::BuildNavMesh(geometry, NavArea::Water);
    if (!land || !water) std::abort();
    benchmark::DoNotOptimize(land);
  }
  const engine::NavGeometry geometry = engine::CollectNavGeometry(root);
  state.counters["triangles"] = geometry.triangleCount();
  state.counters["land polygons"] = engine::BuildNavMesh(geometry, NavArea::Land)->polygonCount();
}
BENCHMARK(BM_NavMeshBuildFromTemplate)->Unit(benchmark::kMillisecond);

// What a world's first visit adds to its change: reading its bake and handing it to Detour.
void BM_NavMeshFromBake(benchmark::State& state) {
  GameHarness game;
  const auto file =
      game.dataDir() / "Prefab/World" / (std::string("Riverbend") + engine::NavWorld::kBakeSuffix);
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bake = engine::NavBake::Decode(bytes);
    if (!bake) std::abort();
    auto land = engine::NavMesh::FromData(std::move(bake->land));
    auto water = engine::NavMesh::FromData(std::move(bake->water));
    benchmark::DoNotOptimize(land);
    benchmark::DoNotOptimize(water);
  }
}
BENCHMARK(BM_NavMeshFromBake)->Unit(benchmark::kMicrosecond);

// A world change as the player meets it: the message, and the frame that announces the new scene,
// in which the graph is rescanned (from the kept meshes once a world has been seen).
void BM_WorldChangeWithMesh(benchmark::State& state) {
  GameHarness game;
  BootTwoWorlds(game);
  bool next = true;
  for (auto _ : state) {
    rw::Send::SendMsg(rw::SendType::ChangeWorld, {next});
    game.Step();
    next = !next;
    state.PauseTiming();
    game.ClearMessages();
    state.ResumeTiming();
  }
  if (!engine::NavWorld::Mesh(NavArea::Land)) std::abort();
}
BENCHMARK(BM_WorldChangeWithMesh)->Unit(benchmark::kMicrosecond);

// Shortest ways between random pairs of points of land anywhere in the world, each timed alone.
void BM_PathQueryAcrossTheWorld(benchmark::State& state) {
  GameHarness game;
  const engine::NavMesh& land = *engine::NavWorld::Mesh(NavArea::Land);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-31, 41), z(-20, 40);
  std::vector<Vector3> points;
  while (points.size() < 4096) {
    if (auto p = land.NearestPoint({x(random), 2.2f, z(random)})) points.push_back(*p);
  }
  std::vector<Vector3> corners;
  std::vector<double> micros;
  std::size_t i = 0;
  for (auto _ : state) {
    const Vector3 from = points[i % points.size()], to = points[(i + 1) % points.size()];
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(land.FindPath(from, to, corners));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    i += 2;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50 us"] = micros[micros.size() / 2];
  state.counters["p99 us"] = micros[micros.size() * 99 / 100];
  state.counters["max us"] = micros.back();
}
BENCHMARK(BM_PathQueryAcrossTheWorld)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
