// The tap and trigger relay: a tap on its collider, trigger or solid, reaches every subscriber once,
// a drag or a nearer collider takes the tap away, and colliders entering and leaving its volume are
// passed on with their objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/TriggerProxy.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::InputSimulator;
using engine::Vector2;

// The middle of the 1080 x 1920 screen. The camera is created without a position or rotation of
// its own, so a tap here runs straight ahead into the trigger at (0, 0, 10).
constexpr Vector2 kCentre{540, 960};
// A layer index, used as it is for SetLayer and as the bit 1 << 9 = 512 in the volume's layer
// mask.
constexpr int kCars = 9;

class TriggerProxyTest : public ::testing::Test {
 protected:
  // Time, input and screen are static state shared by the whole process, so they are reset before
  // the scene is built. The EventSystem object must exist too, because the taps are delivered
  // through the scene.
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();  // 1080 x 1920
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 60;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* trigger = GameObject::Create("Trigger");
    trigger->transform()->SetPosition({0, 0, 10});
    auto* volume = trigger->AddComponent<engine::BoxCollider>();
    volume->size = {2, 2, 2};
    volume->SetTrigger(true);
    volume->triggerLayers = 1 << kCars;
    relay = trigger->AddComponent<TriggerProxy>();
    // The two subscribers register under different keys, this and the address of taps, so one tap
    // has to raise both counters.
    relay->clickAction.Add(this, [this] { ++taps; });
    relay->clickAction.Add(&taps, [this] { ++combined; });
    Frames(1);
  }
  // The input is reset again so that a pointer or tap left over from one test can't reach the
  // next.
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::Input::Reset();
  }
  // Each frame advances the scene by 0.1 s, so Frames(3) gives a simulated tap 0.3 s to go down,
  // come up and be delivered.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Scene::Current().Step(0.1f);
  }

  TriggerProxy* relay = nullptr;
  int taps = 0;
  int combined = 0;
};

TEST_F(TriggerProxyTest, ATapOnTheColliderReachesEverySubscriberOnce) {
  InputSimulator::Tap(kCentre);
  Frames(3);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(combined, 1);

  // Beside the collider, or dragged off and back, nothing is tapped.
  InputSimulator::Tap({100, 100});
  Frames(3);
  // The pointer goes down and up at the same spot, so only the 60 pixels travelled in between can
  // spoil the tap. A frame runs after each move so that the scene sees the far position before the
  // return.
  InputSimulator::PointerDown(kCentre);
  Frames(1);
  InputSimulator::PointerMove({kCentre.x + 60, kCentre.y});
  Frames(1);
  InputSimulator::PointerMove(kCentre);
  Frames(1);
  InputSimulator::PointerUp(kCentre);
  Frames(2);
  EXPECT_EQ(taps, 1);

  // A switched-off relay hears nothing.
  relay->SetEnabled(false);
  InputSimulator::Tap(kCentre);
  Frames(3);
  EXPECT_EQ(taps, 1);
}

TEST_F(TriggerProxyTest, ANearerColliderTakesTheTap) {
  // The wall stands at z = 5, ahead of the trigger's near face at z = 10 - 1 = 9. It carries no
  // relay, so the tap ends there and the counter stays 0.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 5});
  wall->AddComponent<engine::BoxCollider>();
  InputSimulator::Tap(kCentre);
  Frames(3);
  EXPECT_EQ(taps, 0);
}

// The box spans z = 9 to 11, so the car starts at its centre and then jumps well clear to z = 30.
// Its layer has to match triggerLayers. Comparing the whole list also shows that the second frame
// spent inside adds no further entry.
TEST_F(TriggerProxyTest, CollidersEnteringAndLeavingItsVolumeArePassedOnWithTheirObjects) {
  std::vector<std::string> seen;
  relay->enterAction.Add(this, [&seen](GameObject* other) { seen.push_back("+" + other->name()); });
  relay->exitAction.Add(this, [&seen](GameObject* other) { seen.push_back("-" + other->name()); });
  GameObject* car = GameObject::Create("Car");
  car->SetLayer(kCars);
  car->transform()->SetPosition({0, 0, 10});
  car->AddComponent<engine::SphereCollider>();
  Frames(2);
  car->transform()->SetPosition({0, 0, 30});
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"+Car", "-Car"}));
}

}  // namespace
}  // namespace rw
