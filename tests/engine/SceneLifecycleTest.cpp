#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::vector<std::string> journal;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { journal.push_back(tag_ + "." + step); }
  std::string tag_;
};

class Thrower : public Behaviour {
 public:
  void Update() override { throw std::runtime_error("update failed"); }
};

class SceneLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Time::Reset();
  }
  void TearDown() override { Scene::DestroyCurrent(); }
  Scene& scene() { return Scene::Current(); }
};

TEST_F(SceneLifecycleTest, AFrameRunsStartUpdateLateUpdateInThatOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  scene().Step(0.1f);
  scene().Step(0.1f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  EXPECT_EQ(Time::frameCount, 2);
  EXPECT_FLOAT_EQ(Time::time, 0.2f);
}

TEST_F(SceneLifecycleTest, InactiveObjectsAwakeOnlyWhenFirstActivated) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  parent->SetActive(false);
  child->AddComponent<Recorder>("c");
  scene().Step(0.1f);
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  journal.clear();
  child->SetActive(false);
  parent->SetActive(false);  // the child is already inactive: nothing more
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneLifecycleTest, DestroyHappensAtTheEndOfTheFrameButReadsAsGoneAtOnce) {
  GameObject* go = GameObject::Create("Doomed");
  auto* recorder = go->AddComponent<Recorder>("d");
  Ref<Recorder> ref(recorder);
  scene().Step(0.1f);
  journal.clear();

  GameObject::Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene().Find("Doomed"), nullptr);
  scene().Step(0.1f);  // no Update for a dying object; farewell steps at the end of the frame
  EXPECT_EQ(journal, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
  EXPECT_TRUE(scene().objects().empty());
}

TEST_F(SceneLifecycleTest, AThrowingStepIsLoggedAndTheFrameGoesOn) {
  CapturingLogSink log;
  Log::SetConsoleEnabled(false);
  GameObject::Create("Bad")->AddComponent<Thrower>();
  GameObject::Create("Good")->AddComponent<Recorder>("g");
  journal.clear();
  scene().Step(0.1f);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains(LogType::Exception, "Thrower.Update: update failed"));
  EXPECT_EQ(journal, (std::vector<std::string>{"g.Start", "g.Update", "g.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, ReparentingKeepsTheWorldPoseAndSiblingOrderIsKept) {
  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({10, 0, 0});
  a->transform()->SetLocalEulerAngles({0, 90, 0});
  a->transform()->SetLocalScale({2, 2, 2});
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({10, 0, 4});
  b->transform()->SetParent(a->transform(), true);
  Vector3 world = b->transform()->position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.z, 4, 1e-4);
  EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);

  GameObject* c = GameObject::Create("C", a->transform());
  GameObject* d = GameObject::Create("D", a->transform());
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), d->transform());
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(a->transform()->Find("C"), c->transform());
  c->SetActive(false);
  EXPECT_EQ(a->transform()->Find("C"), c->transform());  // inactive children are found too
}

TEST_F(SceneLifecycleTest, ANodeCannotBecomeTheChildOfItsOwnDescendant) {
  CapturingLogSink log;
  Log::SetConsoleEnabled(false);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  a->transform()->SetParent(b->transform());
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_FALSE(log.Records().empty());
}

}  // namespace
}  // namespace engine
