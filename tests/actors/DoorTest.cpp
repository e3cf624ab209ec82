// Doors in the booted game: people walking through a door's trigger volume swing its leaves away
// from the side they come from and shut them behind the last one; other layers pass unnoticed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "actors/DoorProxy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateInstantiator.h"
#include "game/FirstScene.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Vector3;
using test::GameHarness;

// Builds gates from JSON at the origin, moves sphere-shaped walkers in and out of their trigger,
// and compares leaf angles or an animator flag afterwards. The fixture owns the running game and
// the helpers: Door makes the gate, Walker the passer, Settle runs the game, and Yaw reads a leaf
// as a signed angle. After moving a walker a test steps the game before it checks the door; only
// Clear is checked with no step in between. The constant below is both the opening angle given to
// the gates and the size of the expected swing.
constexpr float kOpen = 80;

class DoorTest : public ::testing::Test {
 protected:
  // A door at the origin whose trigger reaches 1 unit along x and z.
  DoorProxy* Door(const std::string& mode, const std::string& dir) {
    nlohmann::json leaves = nlohmann::json::array();
    // All three leaves are present for Double and Single alike, so one layout serves both modes
    // and a test reads just the leaves its mode moves.
    for (const char* name : {"door_left", "door_right", "Door"}) leaves.push_back({{"name", name}});
    // No state here depends on Open, so the flag itself is what a test can observe.
    nlohmann::json animator = {{"type", "Animator"},
                               {"parameters", {{{"name", "Open"}, {"type", "Bool"}}}},
                               {"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}}}};
    const nlohmann::json root = {
        {"name", "Gate"},
        {"components",
         {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
          {{"type", "DoorProxy"},
           {"layers", {"People"}},
           {"openDoubleAngle", kOpen},
           {"openSingleAngle", kOpen},
           {"doorDir", dir},
           {"doorMode", mode}}}},
        {"children",
         mode == "Anim" ? nlohmann::json::array({{{"name", "Model"}, {"components", {animator}}}}) : leaves}};
    return engine::Instantiate(*engine::SceneTemplate::FromJson(root, "Prefab/Test/Gate"))
        ->GetComponent<DoorProxy>();
  }
  // With radius 0.3 a walker touches the trigger while its centre is less than 1.3 from the origin
  // along x or z: at 1.2 it reaches in to 0.9.
  GameObject* Walker(Vector3 at, int layer = kPeopleLayer) {
    GameObject* walker = GameObject::Create("Walker");
    walker->SetLayer(layer);
    walker->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    walker->transform()->SetPosition(at);
    return walker;
  }
  static float Yaw(const engine::Transform* leaf) {
    // Brings angles above 180 into the negative range, so a leaf at 280 reads as -80 and can be
    // compared with -kOpen.
    float yaw = leaf->localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
  void Settle() { game.RunSeconds(0.3); }

  GameHarness game;
};

TEST_F(DoorTest, ADoubleDoorSwingsAwayFromTheSideOfTheFirstPasserAndShutsBehindIt) {
  struct Case {
    const char* dir;
    Vector3 from;
    float left;  // the left leaf's opening yaw; the right one opens the other way
  };
  // The expected sign follows the side of approach: negative x or z gives -80 on the left leaf,
  // positive gives +80. L2R and R2L agree for the same side.
  for (const Case c : {Case{"L2R", {-1.2f, 0, 0}, -kOpen}, Case{"L2R", {1.2f, 0, 0}, kOpen},
                       Case{"R2L", {1.2f, 0, 0}, kOpen}, Case{"R2L", {-1.2f, 0, 0}, -kOpen},
                       Case{"U2D", {0, 0, 1.2f}, kOpen}, Case{"D2U", {0, 0, -1.2f}, -kOpen}}) {
    SCOPED_TRACE(std::string(c.dir) + " from " + std::to_string(c.from.x) + "," + std::to_string(c.from.z));
    DoorProxy* door = Door("Double", c.dir);
    GameObject* walker = Walker(c.from);
    Settle();
    EXPECT_NEAR(Yaw(door->doorL.get()), c.left, 0.01f);
    EXPECT_NEAR(Yaw(door->doorR.get()), -c.left, 0.01f);
    // Walking on through the door does not re-aim it; leaving shuts it.
    walker->transform()->SetPosition(c.from * -1.0f);
    Settle();
    EXPECT_NEAR(Yaw(door->doorL.get()), c.left, 0.01f);
    // Five times the start offset is 6 units out, well clear of the trigger.
    walker->transform()->SetPosition(c.from * -5.0f);
    Settle();
    EXPECT_NEAR(Yaw(door->doorL.get()), 0, 0.01f);
    EXPECT_NEAR(Yaw(door->doorR.get()), 0, 0.01f);
    // The cases share one game and put their gates at the same spot, so this pair goes before the
    // next is built.
    GameObject::Destroy(door->gameObject());
    GameObject::Destroy(walker);
    game.Step();
  }
}

TEST_F(DoorTest, ASingleDoorStaysOpenUntilTheLastOfSeveralEntriesHasLeft) {
  DoorProxy* door = Door("Single", "L2R");
  GameObject* first = Walker({1.2f, 0, 0});
  // One passer with two colliders enters twice and must leave twice.
  GameObject* second = Walker({-1.05f, 0, 0});
  // Reaches in to -0.85, inside the trigger's edge at -1, so it makes an entry of its own beside
  // the 0.3 sphere.
  second->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  Settle();
  // A single leaf turns opposite to a double door's left leaf: +x gives -80. The second walker,
  // from -x, would have given +80, so the sign shows who aimed it.
  EXPECT_NEAR(Yaw(door->door.get()), -kOpen, 0.01f) << "aimed by the first passer, from the right";
  ASSERT_EQ(door->intoList.size(), 3u);

  first->transform()->SetPosition({9, 0, 0});
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), -kOpen, 0.01f);
  // Disabling a collider inside the trigger has to count as its exit, leaving one of the three
  // entries.
  second->GetComponents<engine::SphereCollider>()[0]->SetEnabled(false);
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), -kOpen, 0.01f) << "one collider of the second passer is still in";
  second->transform()->SetPosition({-9, 0, 0});
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), 0, 0.01f);
  EXPECT_TRUE(door->intoList.empty());

  // Cleared while swinging open, it is shut at once and stays so.
  first->transform()->SetPosition({1.2f, 0, 0});
  game.Step(3);
  door->Clear();
  EXPECT_NEAR(Yaw(door->door.get()), 0, 0.01f);
  // The walker still stands in the trigger here, so its mere presence must not reopen the door.
  game.Step(3);
  EXPECT_NEAR(Yaw(door->door.get()), 0, 0.01f);
}

TEST_F(DoorTest, OtherLayersNeitherOpenNorCloseTheDoor) {
  DoorProxy* door = Door("Single", "L2R");
  GameObject* boat = Walker({-1.2f, 0, 0}, 4);
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), 0, 0.01f);
  GameObject* person = Walker({-1.2f, 0, 0});
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), kOpen, 0.01f);
  // The boat leaves while the person is still inside; an exit that ignored layers would shut the
  // door here.
  boat->transform()->SetPosition({9, 0, 0});
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), kOpen, 0.01f);
  person->transform()->SetPosition({9, 0, 0});
  Settle();
  EXPECT_NEAR(Yaw(door->door.get()), 0, 0.01f);
}

TEST_F(DoorTest, AnAnimatedDoorOnlyTogglesItsOpenFlag) {
  DoorProxy* door = Door("Anim", "L2R");
  engine::Animator* animator = door->anim.get();
  ASSERT_NE(animator, nullptr);
  GameObject* walker = Walker({0, 0, 0});
  Settle();
  EXPECT_TRUE(animator->GetBool("Open"));
  walker->transform()->SetPosition({9, 0, 0});
  Settle();
  EXPECT_FALSE(animator->GetBool("Open"));
}

}  // namespace
}  // namespace rw
