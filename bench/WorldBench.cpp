/*
 * Times how fast the headless game steps a developed start world, once frame by frame and once in
 * long blocks that add up to an hour of play. Each benchmark starts its own harness and develops
 * the world before its loop, so that setup stays out of the measured time, and a world that fails
 * to develop aborts the run.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"

namespace {

using rw::test::GameHarness;

void Develop(GameHarness& game) {
  std::string failure = rw::test::DevelopStartWorld(game);
  if (failure.empty()) return;
  std::fprintf(stderr, "developed world: %s\n", failure.c_str());
  std::abort();
}

// Inactive behaviours count in "behaviours" too; "active" is the share of them that is switched
// on. Called after the timed loop, so the walk over the scene costs the measurement nothing.
void CountScene(benchmark::State& state) {
  int behaviours = 0;
  int active = 0;
  for (const auto& object : engine::Scene::Current().objects()) {
    for (const auto& component : object->components()) {
      auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
      if (!behaviour) continue;
      ++behaviours;
      if (behaviour->isActiveAndEnabled()) ++active;
    }
  }
  state.counters["objects"] = static_cast<double>(engine::Scene::Current().objects().size());
  state.counters["behaviours"] = behaviours;
  state.counters["active"] = active;
}

// One frame of the developed start world.
void BM_OneFrameOfADevelopedWorld(benchmark::State& state) {
  GameHarness game;
  Develop(game);
  for (auto _ : state) {
    game.Step();
    game.ClearMessages();
  }
  CountScene(state);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneFrameOfADevelopedWorld)->Unit(benchmark::kMicrosecond);

// One in-game hour of that world at 60 frames a second, headless; frames per second of wall time.
void BM_OneHourOfADevelopedWorld(benchmark::State& state) {
  GameHarness game;
  Develop(game);
  constexpr int kFrames = 3600 * 60;
  for (auto _ : state) {
    // An hour is 3600 * 60 = 216000 frames, stepped as 360 blocks of 600. kFrames must stay a
    // multiple of 600, or the last block overshoots and the rate is wrong.
    for (int frame = 0; frame < kFrames; frame += 600) {
      game.Step(600);
      game.ClearMessages();
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneHourOfADevelopedWorld)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
