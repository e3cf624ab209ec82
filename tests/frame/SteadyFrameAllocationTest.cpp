// Counts the allocations of steady frames: this program replaces the global operator new.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "actors/CarMgr.h"
#include "actors/PeopleMgr.h"
#include "actors/boats/BoatProxy.h"
#include "actors/fishing/FishProxy.h"
#include "actors/fishing/FishingBoatProxy.h"
#include "actors/items/BatteryEmptyProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "actors/vehicle/ForkliftProxy.h"
#include "actors/vehicle/TruckProxy.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/fsm/StateMachine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "facilities/factory/FactoryView.h"
#include "facilities/port/PortInfo.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "sdk/ads/AdManager.h"
#include "ui/MainWindow.h"
#include "world/DamItemView.h"
#include "world/WorldTestSupport.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace {

long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The no-throw form too, or its memory (the sanitizers' own allocator) would reach the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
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

// Walks its object to and fro across x = 0, a unit a second, on a machine of two states; its
// animator raises a step event every half second, which it counts.
class Pacer : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  enum class Way { Right, Left };

  Pacer() {
    machine_.AddState(Way::Right, {}, [this](auto&) { Move(1); });
    machine_.AddState(Way::Left, {}, [this](auto&) { Move(-1); });
    machine_.AddTransition(Way::Right, Way::Left, [this] { return transform()->position().x > 3; });
    machine_.AddTransition(Way::Left, Way::Right, [this] { return transform()->position().x < -3; });
  }
  void Start() override { machine_.Start(); }
  void Update() override { machine_.Step(); }
  void OnAnimationEvent(const std::string& /*name*/) override { ++stepsHeard_; }
  int stepsHeard() const { return stepsHeard_; }

 private:
  void Move(float direction) {
    transform()->SetPosition(transform()->position() +
                             engine::Vector3{direction * engine::Time::deltaTime, 0, 0});
  }

  engine::fsm::StateMachine<Way, int> machine_;
  int stepsHeard_ = 0;
};

// A trigger at the origin and a walker pacing through it: entries and exits every few seconds.
void AddPacerThroughATrigger() {
  auto* volume = engine::GameObject::Create("Gate")->AddComponent<engine::BoxCollider>();
  volume->SetTrigger(true);
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->AddComponent<engine::SphereCollider>();
  walker->AddComponent<Pacer>();
  engine::AnimatorController walk;
  walk.states.push_back({"Walk", {0.5f, true, {{0.25f, "Step"}}}, 1});
  walker->AddComponent<engine::Animator>()->SetController(std::move(walk));
}

// Takes the top battery off the factory's stack every half second, as a forklift would, so the
// line keeps running once the stack is full.
class StackTaker : public engine::Behaviour {
 public:
  void Update() override {
    elapsed_ += engine::Time::deltaTime;
    if (elapsed_ < 0.5f) return;
    elapsed_ = 0;
    engine::Transform* top = WorldViewMgr::Instance().GetTakeBattery();
    if (top == nullptr) return;
    ObjectPool::Instance().Recycle(top->gameObject(), true);
    Send::SendMsg(SendType::DecreaseFactoryCurBattery);
  }

 private:
  float elapsed_ = 0;
};

// The start world's factory open at its fastest line, its stack full and emptied as fast as it
// fills, after the pool has grown to what the line needs.
void RunFactoryLine(GameHarness& game) {
  for (int i = 0; i < 5; ++i) {
    LocalSave::SetString("Bam_1_" + std::to_string(i) + "_UNLOCK_STATE", "Unlock");
    LocalSave::SetInt("Bam_1_" + std::to_string(i) + "_FLOOR_LEVEL", 25);
  }
  LocalSave::SetString("Factory_1_STATE", "Unlock");
  game.Restart();
  game.RunSeconds(60);
  engine::GameObject::Create("Forklift")->AddComponent<StackTaker>();
  game.RunSeconds(10);
}

struct World {
  const char* name;
  std::function<void(GameHarness&)> prepare;
};

class SteadyFrameAllocationTest : public ::testing::TestWithParam<World> {};

// What a player sees come and go on the dam without a message: money carriers setting out and the
// bills they drop on the floors' piles.
std::size_t DamPeopleAndBills() {
  std::size_t count = PeopleMgr::Instance().damPeopleList.size();
  for (int floor = 0; floor < 5; ++floor) {
    const DamItemView* view = WorldViewMgr::Instance().GetDamItemView(floor);
    const engine::GameObject* go = view != nullptr ? view->ItemGO() : nullptr;
    const engine::Transform* pile = go != nullptr ? go->transform()->Find("Dollar") : nullptr;
    if (pile != nullptr) count += static_cast<std::size_t>(pile->childCount());
  }
  return count;
}

// The factory's goods a player sees move from place to place: batteries put on the line, charged at
// its press, on the stack, on the forks and on the trucks, and those of them in the air, which
// change place on landing.
std::size_t FactoryGoods() {
  const WorldView* view = WorldViewMgr::Instance().View();
  const FactoryView& factory = view->Factory();
  std::vector<const engine::Transform*> roots{factory.LineBatteryRoot(), factory.BatteryRoot()};
  for (const auto& forklift : CarMgr::Instance().forkList) {
    if (forklift) roots.push_back(forklift->batteryRoot.get());
  }
  for (const auto& truck : CarMgr::Instance().truckList) {
    if (truck) roots.push_back(truck->BatteryRoot());
  }
  std::size_t placed = 0;
  std::size_t flying = 0;
  std::size_t empty = 0;
  for (const engine::Transform* root : roots) {
    if (root == nullptr) continue;
    for (const engine::Transform* item : root->children()) {
      ++placed;
      if (item->gameObject()->GetComponent<BatteryEmptyProxy>() != nullptr) ++empty;
      const auto* fly = item->gameObject()->GetComponent<ItemFlyProxy>();
      if (fly != nullptr && fly->flyTweener && fly->flyTweener->IsActive()) ++flying;
    }
  }
  return placed + flying * 1000 + empty * 1000000;
}

// The states of the factory's trucks and forklifts: a vehicle that arrives or sets out is seen.
std::size_t FleetStates() {
  std::size_t states = 0;
  for (const auto& forklift : CarMgr::Instance().forkList) {
    if (!forklift) continue;
    states = states * 31 + static_cast<std::size_t>(forklift->GetState()) * 10 +
             static_cast<std::size_t>(forklift->GetSubmitState());
    states = states * 31 + static_cast<std::size_t>(forklift->takeFsm->ActiveStateId());
  }
  for (const auto& truck : CarMgr::Instance().truckList) {
    if (truck) states = states * 31 + static_cast<std::size_t>(truck->GetState());
  }
  return states;
}

// Every pier boat's step of its trip and the boxes on its deck, in the air and on its dock's board: a
// boat that sets out or arrives, and a box loaded or set flying, are events a player sees.
std::size_t PierBoxes() {
  std::size_t counts = 0;
  for (int dock = 0; dock < PortInfo::MAX_PORT; ++dock) {
    const BoatProxy* boat = WorldViewMgr::Instance().View()->Port().Dock(dock).GetBoatProxy();
    const engine::Transform* air = WorldViewMgr::Instance().GetOtherBoxRoot(dock);
    const engine::Transform* board = WorldViewMgr::Instance().GetBoardBoxRoot(dock);
    counts = counts * 8 + static_cast<std::size_t>(boat != nullptr ? boat->TripState() : FishingState{});
    counts = counts * 64 + static_cast<std::size_t>(boat != nullptr ? boat->BoxCount() : 0);
    counts = counts * 64 + static_cast<std::size_t>(air != nullptr ? air->childCount() : 0);
    counts = counts * 64 + static_cast<std::size_t>(board != nullptr ? board->childCount() : 0);
  }
  return counts;
}

// The fishing area's catch: every fish and the point it swims to or its leap, every box on the
// conveyor or hopping aboard and the boxes in the boat's hold.
std::size_t FishingCatch() {
  const FishingView& area = WorldViewMgr::Instance().View()->Fishing();
  std::size_t seen = 0;
  auto flying = [](const engine::Transform* item) {
    const auto* fly = item->gameObject()->GetComponent<ItemFlyProxy>();
    return fly != nullptr && fly->flyTweener && fly->flyTweener->IsActive() ? 1u : 0u;
  };
  if (const engine::Transform* fish = area.FishRoot()) {
    for (const engine::Transform* swimmer : fish->children()) {
      const auto* proxy = swimmer->gameObject()->GetComponent<FishProxy>();
      const auto* heading = proxy != nullptr ? proxy->legTarget.get() : nullptr;
      seen = seen * 31 + (heading != nullptr ? static_cast<std::size_t>(heading->GetSiblingIndex()) + 1 : 0);
      seen =
          seen * 31 + static_cast<std::size_t>(proxy != nullptr ? proxy->moveFlag : 0) * 2 + flying(swimmer);
    }
  }
  if (const engine::Transform* conveyor = area.ConveyorRoot()) {
    for (const engine::Transform* box : conveyor->children()) seen = seen * 31 + 1 + flying(box);
  }
  if (const FishingBoatProxy* boat = area.CurrentBoat()) {
    seen = seen * 31 + static_cast<std::size_t>(boat->curBox);
    seen = seen * 31 + static_cast<std::size_t>(boat->moveFlag);
  }
  return seen;
}

// What a player sees come and go in the world.
std::vector<std::size_t> Seen() {
  return {DamPeopleAndBills(), FactoryGoods(), FleetStates(), PierBoxes(), FishingCatch()};
}

// A steady frame is one in which nothing happens that a player would see as an event: no message
// crosses the bus (a payout, a tick of the clock text, a purchase), no carrier sets out or drops
// its cash, no battery is made or handed on, no box is loaded or set flying and no fish turns or
// leaps. Such a frame only runs the per-frame steps of what is on screen, and allocates nothing.
TEST_P(SteadyFrameAllocationTest, AFrameInWhichNothingHappensAllocatesNothing) {
  GameHarness game;
  GetParam().prepare(game);
  int steady = 0;
  // Ten seconds of play, longer where a busy world leaves fewer steady frames in them.
  for (int frame = 0; frame < 600 || (steady <= 400 && frame < 1800); ++frame) {
    game.ClearMessages();
    const std::vector<std::size_t> seen = Seen();
    const long before = allocations;
    game.Step();
    const long made = allocations - before;
    if (!game.messages().empty() || Seen() != seen) continue;
    ++steady;
    EXPECT_EQ(made, 0) << "frame " << frame;
  }
  // More than 400 steady frames were checked; otherwise this test would show nothing.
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
                              auto* pacer = engine::Scene::Current().FindObjectOfType<Pacer>();
                              ASSERT_NE(pacer, nullptr);
                              EXPECT_GT(pacer->stepsHeard(), 0);
                            }},
                      World{"AdsRunning",
                            [](GameHarness& game) {
                              Quenvar::AdManager::Instance().Init();
                              game.RunSeconds(5);
                              ASSERT_TRUE(Quenvar::AdManager::Instance().IsRewardADReady());
                            }},
                      World{"FactoryLine", RunFactoryLine},
                      World{"FloatingBonusWandering",
                            [](GameHarness& game) {
                              test::Floor(1, 0).Unlock();
                              game.RunSeconds(62);  // a minute of income brings the bubble
                              const FlyRewardProxy& bubble = *MainWindow::Instance()->flyRewardProxy;
                              ASSERT_TRUE(bubble.ItemGO->activeSelf());
                              ASSERT_TRUE(bubble.IsMoving());
                            }},
                      World{"DevelopedStartWorld",
                            [](GameHarness& game) {
                              ASSERT_EQ(test::DevelopStartWorld(game), "");
                              // Until every kind the fishing area pools (fish, splashes, boxes) has
                              // been back in the pool once, as in any world played for a while.
                              game.RunSeconds(20);
                            }}),
    [](const ::testing::TestParamInfo<World>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rw
