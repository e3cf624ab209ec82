// Counts the allocations of steady frames: this program replaces the global operator new.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"

namespace {

long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The memory came from malloc above; the compiler sees only the operator names and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace rw {
namespace {

using test::GameHarness;

// Walks its object to and fro across x = 0, a unit a second.
class Pacer : public engine::Behaviour {
 public:
  void Update() override {
    float x = transform()->position().x + direction_ * engine::Time::deltaTime;
    if (x > 3 || x < -3) direction_ = -direction_;
    transform()->SetPosition({x, 0, 0});
  }

 private:
  float direction_ = 1;
};

// A trigger at the origin and a collider pacing through it: entries and exits every few seconds.
void AddPacerThroughATrigger() {
  auto* volume = engine::GameObject::Create("Gate")->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->AddComponent<engine::SphereCollider>();
  walker->AddComponent<Pacer>();
}

struct World {
  const char* name;
  std::function<void(GameHarness&)> prepare;
};

class SteadyFrameAllocationTest : public ::testing::TestWithParam<World> {};

// A steady frame is one in which nothing happens that a player would see as an event: no message
// crosses the bus (a payout, a tick of the clock text, a purchase). Such a frame only runs the
// per-frame steps of what is on screen, and allocates nothing.
TEST_P(SteadyFrameAllocationTest, AFrameInWhichNothingHappensAllocatesNothing) {
  GameHarness game;
  GetParam().prepare(game);
  int steady = 0;
  for (int frame = 0; frame < 600; ++frame) {
    game.ClearMessages();
    const long before = allocations;
    game.Step();
    const long made = allocations - before;
    if (!game.messages().empty()) continue;
    ++steady;
    EXPECT_EQ(made, 0) << "frame " << frame;
  }
  // Most frames of ten seconds of play are steady; otherwise this test would show nothing.
  EXPECT_GT(steady, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, SteadyFrameAllocationTest,
    ::testing::Values(World{"FreshStartWorld", [](GameHarness& game) { game.RunSeconds(5); }},
                      World{"PacerThroughATrigger",
                            [](GameHarness& game) {
                              game.RunSeconds(5);
                              AddPacerThroughATrigger();
                              game.RunSeconds(8);  // through the gate and back once
                            }},
                      World{"DevelopedStartWorld",
                            [](GameHarness& game) { ASSERT_EQ(test::DevelopStartWorld(game), ""); }}),
    [](const ::testing::TestParamInfo<World>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rw
