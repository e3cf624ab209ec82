// Trigger volumes: colliders entering and leaving are told to the trigger's object, once each way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateInstantiator.h"

namespace engine {
namespace {

// Notes "+Name@frame" on an entry and "-Name@frame" on an exit.
class Doorman : public Behaviour, public TriggerReceiver {
 public:
  // Holds the notes in the order they were told, separated by one space. The tests compare the
  // whole string, so an extra, missing or reordered call fails them.
  std::string log;
  void OnTriggerEnter(Collider& other) override { Note("+", other); }
  void OnTriggerExit(Collider& other) override { Note("-", other); }

 private:
  // The frame number is read when the call arrives. A change told between two steps carries the
  // number of the step that ran last, which is how the tests tell "at once" from "in the next
  // frame".
  void Note(const char* change, Collider& other) {
    if (!log.empty()) log += ' ';
    log.append(change).append(other.name()).append("@").append(std::to_string(Time::frameCount));
  }
};

// A layer number, not a mask: the door's mask is 1 << 8 = 256.
constexpr int kPeople = 8;

class TriggerVolumeTest : public ::testing::Test {
 protected:
  // Also called by a test in mid-run after it destroys the scene, so it has to rebuild the door,
  // the doorman and the clock from nothing. Resetting the clock makes the next step frame 1.
  void SetUp() override {
    Time::Reset();
    door_ = GameObject::Create("Door");
    auto* volume = door_->AddComponent<BoxCollider>();
    volume->size = {2, 2, 2};
    volume->SetTrigger(true);
    volume->triggerLayers = 1 << kPeople;
    doorman_ = door_->AddComponent<Doorman>();
  }
  void TearDown() override { Scene::DestroyCurrent(); }

  GameObject* Walker(const char* name, float x, int layer = kPeople) {
    GameObject* walker = GameObject::Create(name);
    walker->SetLayer(layer);
    walker->transform()->SetPosition({x, 0, 0});
    walker->AddComponent<SphereCollider>();  // radius 0.5: touches the door from |x| <= 1.5
    return walker;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Current().Step(0.1f);
  }
  // One frame per step of one unit along x, from `from` to `to`.
  void Walk(GameObject* walker, int from, int to) {
    // Both ends are walked, whichever way it goes, so the loop stops one past `to`. With `from`
    // equal to `to` the direction counts as down: Walk(w, 3, 3) runs x = 3 and stops at 2, which
    // is a jump to 3 and one frame.
    for (int x = from; x != to + (to > from ? 1 : -1); x += to > from ? 1 : -1) {
      walker->transform()->SetPosition({static_cast<float>(x), 0, 0});
      Frames(1);
    }
  }

  GameObject* door_ = nullptr;
  Doorman* doorman_ = nullptr;
};

TEST_F(TriggerVolumeTest, ACrossingEntersOnceStaysSilentInsideAndExitsOnce) {
  GameObject* walker = Walker("Worker", -4);
  Walk(walker, -4, 4);  // frames 1 to 9 at x = -4 .. 4: inside at x = -1, 0, 1
  EXPECT_EQ(doorman_->log, "+Worker@4 -Worker@7");
  // Frames 10 to 14 stand at x = 4, 3, 2, 1, 0, so the entry comes at frame 13. The five frames
  // after that must add nothing.
  Walk(walker, 4, 0);  // back in, and it stays
  Frames(5);
  EXPECT_EQ(doorman_->log, "+Worker@4 -Worker@7 +Worker@13");
}

TEST_F(TriggerVolumeTest, OnlyCollidersOfTheTriggersLayersAreNoticed) {
  // Layer 4 is not in the door's mask, so the boat stays unnoticed although it stands inside from
  // the start.
  GameObject* boat = Walker("Boat", 0, 4);
  GameObject* worker = Walker("Worker", 0);
  Frames(2);
  EXPECT_EQ(doorman_->log, "+Worker@1");
  boat->SetLayer(kPeople);  // a layer change counts from the next check
  worker->SetLayer(0);
  Frames(1);
  // Both changes fall in frame 3, and the exit is told before the entry.
  EXPECT_EQ(doorman_->log, "+Worker@1 -Worker@3 +Boat@3");
}

TEST_F(TriggerVolumeTest, AColliderThatStopsTakingPartExitsAtOnceAndEntersAgainWhenItComesBack) {
  // The actions are plain function pointers, which the lambdas convert to because they capture
  // nothing.
  struct Ending {
    const char* what;
    void (*end)(GameObject&);
    void (*back)(GameObject&);
  };
  const Ending endings[] = {
      {"collider disabled", [](GameObject& w) { w.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& w) { w.GetComponent<Collider>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject& w) { w.SetActive(false); },
       [](GameObject& w) { w.SetActive(true); }},
  };
  for (const Ending& ending : endings) {
    // Each round needs frame numbers from 1 and an empty log, so the scene is rebuilt, the one
    // made for the test included. The door and doorman pointers of the old scene are replaced by
    // SetUp.
    Scene::DestroyCurrent();
    SetUp();
    GameObject* walker = Walker("Worker", 0);
    Frames(1);
    ending.end(*walker);
    EXPECT_EQ(doorman_->log, "+Worker@1 -Worker@1") << ending.what << ": told at once, not a frame later";
    // Frames 2 and 3 pass with the walker out of play and add nothing. It comes back before frame
    // 4 and is noticed there, without having moved.
    Frames(2);
    ending.back(*walker);
    Frames(1);
    EXPECT_EQ(doorman_->log, "+Worker@1 -Worker@1 +Worker@4") << ending.what;
  }

  // Destroyed: one exit in the frame it goes, nothing after.
  GameObject* walker = Walker("Carrier", 0);
  // The scene of the last round goes on: Worker is still inside and the count stands at 4, so this
  // is frame 5.
  Frames(1);
  // Unlike a disabled collider, a destroyed one is told in the next step: the exit reads @6, not
  // @5.
  GameObject::Destroy(walker);
  Frames(3);
  EXPECT_EQ(doorman_->log, "+Worker@1 -Worker@1 +Worker@4 +Carrier@5 -Carrier@6");

  // The trigger itself switched off with two inside: both exit at once, and enter again when it is
  // back on.
  Walker("Worker2", 0);
  Frames(1);
  // Off and on again with no frame between. The exits come inside the first call, still stamped 9
  // and in order of entry, and the entries wait for the check in frame 10.
  door_->GetComponent<Collider>()->SetEnabled(false);
  door_->GetComponent<Collider>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(doorman_->log,
            "+Worker@1 -Worker@1 +Worker@4 +Carrier@5 -Carrier@6 +Worker2@9 -Worker@9 -Worker2@9 +Worker@10 "
            "+Worker2@10");
}

TEST_F(TriggerVolumeTest, AColliderTurnedIntoATriggerAndBackNoticesFromTheNextFrameAndEndsItsOverlaps) {
  // The fixture made the box a trigger. It is turned back before the first frame, so there is no
  // overlap to end yet.
  auto* volume = door_->GetComponent<BoxCollider>();
  volume->SetTrigger(false);
  Walker("Worker", 0);
  Frames(2);  // inside a plain collider: nothing to tell
  volume->SetTrigger(true);
  Frames(2);
  // Here the exit waits for the next step and reads @5. Ended on the spot it would read @4.
  volume->SetTrigger(false);
  Frames(2);
  EXPECT_EQ(doorman_->log, "+Worker@3 -Worker@5");
}

TEST_F(TriggerVolumeTest, TwoTriggersOfOneObjectEachNoticeAnEntryButNeverEachOther) {
  // The sphere's layers are left at their default. It overlaps the door's own box the whole time,
  // yet the log must not show the door.
  auto* second = door_->AddComponent<SphereCollider>();
  second->radius = 2;
  second->SetTrigger(true);
  // At x = -2 the walker reaches from -2.5 to -1.5: within the sphere's radius of 2, but short of
  // the box face at -1. At x = -1 it touches the box too, and at x = 3 it is clear of both, hence
  // two exits in frame 3.
  GameObject* walker = Walker("Worker", -2);
  Frames(1);  // inside the sphere only
  Walk(walker, -1, -1);
  Walk(walker, 3, 3);
  EXPECT_EQ(doorman_->log, "+Worker@1 +Worker@2 -Worker@3 -Worker@3");
}

TEST(ColliderShapeTest, OverlapsOfBoxesAndSpheres) {
  // The three half-edge vectors carry size and orientation together. The kind is not set, so this
  // relies on a box being the default.
  auto box = [](Vector3 center, Vector3 x, Vector3 y, Vector3 z) {
    ColliderShape shape;
    shape.center = center;
    shape.halfEdges[0] = x;
    shape.halfEdges[1] = y;
    shape.halfEdges[2] = z;
    return shape;
  };
  auto sphere = [](Vector3 center, float radius) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
  };
  const ColliderShape unit = box({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const float d = 0.70710678f;  // half-edges of a unit box turned 45 degrees about y
  // Its bounds start at 1.9 - 1.414 = 0.486 on x and z, inside the unit box. Along the diagonal
  // its face lies at 2.687 - 1 = 1.687, beyond the unit box's corner at 1.414, so the two are
  // apart.
  const ColliderShape turned = box({1.9f, 0, 1.9f}, {d, 0, -d}, {0, 1, 0}, {d, 0, d});
  struct Case {
    const char* what;
    ColliderShape a, b;
    bool overlap;
  };
  // Contact without depth counts as overlap, as the touching faces show. For the sphere off the
  // corner, the distance to (1, 1) is 0.6 * 1.414 = 0.849, just more than its radius of 0.8.
  const Case cases[] = {
      {"boxes apart", unit, box({2.5f, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), false},
      {"boxes touching faces", unit, box({2, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), true},
      {"a turned box whose bounds reach the other but whose edge does not", unit, turned, false},
      {"the turned box moved in until its corner is inside", unit,
       box({1.6f, 0, 1.6f}, {d, 0, -d}, {0, 1, 0}, {d, 0, d}), true},
      {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.1f, 0, 0}, 1), false},
      {"spheres overlapping", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
      {"a sphere off a box's corner, inside its bounds", unit, sphere({1.6f, 1.6f, 0}, 0.8f), false},
      {"a sphere reaching a box's face", sphere({1.7f, 0, 0}, 0.8f), unit, true},
      {"a sphere inside a box", unit, sphere({0.2f, 0.1f, 0}, 0.1f), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.what << ", the other way round";
  }
}

TEST(TriggerTemplateTest, ATemplateNamesTheLayersItsTriggerNotices) {
  // Must exist before the bad layer name is read, to catch the error logged then.
  CapturingLogSink logs;
  // Wraps the given fields as the one component of a template, builds an object from it and hands
  // back its collider.
  auto read = [](const char* fields) {
    auto json = nlohmann::json::parse(fields);
    json["type"] = "BoxCollider";
    auto gate = SceneTemplate::FromJson({{"name", "Gate"}, {"components", {json}}}, "Prefab/Gate");
    return Instantiate(*gate)->GetComponent<BoxCollider>();
  };
  BoxCollider* named = read(R"({"isTrigger": true, "triggerLayers": ["Water", "UI"], "enabled": false})");
  EXPECT_TRUE(named->isTrigger());
  // Names become bits by layer number: Water is 4 and UI is 5, giving 16 + 32 = 48.
  EXPECT_EQ(named->triggerLayers, (1 << 4) | (1 << 5));
  EXPECT_FALSE(named->enabled());
  // A number is taken as the mask itself, so 6 means layers 1 and 2, not layer 6.
  EXPECT_EQ(read(R"({"triggerLayers": 6})")->triggerLayers, 6);
  EXPECT_EQ(read("{}")->triggerLayers, ~0);
  read(R"({"triggerLayers": ["Lava"]})");
  EXPECT_TRUE(logs.Contains(LogType::Error, "no layer named \"Lava\""));
  // There is no fixture here to drop the scene the instances were built in.
  Scene::DestroyCurrent();
}

}  // namespace
}  // namespace engine
