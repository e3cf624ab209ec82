// Animators read from template data: parameters move between states, clip events reach the hooks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateInstantiator.h"

namespace engine {
namespace {

// Notes "event@frame" for every clip event; deactivates its object on the event named in `stopOn`.
class AnimEventRecorder : public Behaviour, public AnimationEventReceiver {
 public:
  std::string log;
  std::string stopOn;

  void OnAnimationEvent(const std::string& name) override {
    log += (log.empty() ? "" : " ") + name + "@" + std::to_string(Time::frameCount);
    if (name == stopOn) gameObject()->SetActive(false);
  }
};

RW_REGISTER_COMPONENT(AnimEventRecorder);

// Idle loops with events at its start and half-way; Open plays once and holds; any state shakes on
// the trigger Cut and goes back to Idle when the shake has played; Speed above 0.5 runs.
const char* kController = R"({
  "type": "Animator",
  "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Cut", "type": "Trigger"},
                 {"name": "Speed", "type": "Float", "default": 0.25}],
  "defaultState": "Idle",
  "states": [{"name": "Run", "length": 1, "loop": true},
             {"name": "Idle", "length": 1, "loop": true,
              "events": [{"time": 0.5, "name": "Half"}, {"time": 0, "name": "Start"}]},
             {"name": "Open", "length": 0.5, "events": [{"time": 0.5, "name": "Opened"}]},
             {"name": "Shake", "length": 0.5, "events": [{"time": 0.25, "name": "CutTreeOnce"}]}],
  "transitions": [{"from": "Idle", "to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}]},
                  {"from": "Open", "to": "Idle", "conditions": [{"parameter": "Open", "mode": "IfNot"}]},
                  {"to": "Shake", "conditions": [{"parameter": "Cut", "mode": "If"}]},
                  {"from": "Shake", "to": "Idle", "hasExitTime": true},
                  {"from": "Idle", "to": "Run",
                   "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
                  {"from": "Run", "to": "Idle",
                   "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    object_ = GameObject::Create("Tree");
    recorder_ = object_->AddComponent<AnimEventRecorder>();
    animator_ = object_->AddComponent<Animator>();
    animator_->Deserialize(nlohmann::json::parse(kController));
  }
  void TearDown() override { Scene::DestroyCurrent(); }
  // Frames of a quarter second: exact in binary, so event times are met exactly.
  void Frames(int n, float seconds = 0.25f) {
    for (int i = 0; i < n; ++i) Scene::Current().Step(seconds);
  }

  CapturingLogSink logs_;
  GameObject* object_ = nullptr;
  AnimEventRecorder* recorder_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, ParameterChangesSwitchStates) {
  struct Change {
    const char* what;
    void (*apply)(Animator&);
    int frames;
    const char* state;
  };
  const Change changes[] = {
      {"starts in its default state", [](Animator&) {}, 0, "Idle"},
      {"a bool set true opens", [](Animator& a) { a.SetBool("Open", true); }, 1, "Open"},
      {"a non-looping clip holds its end", [](Animator&) {}, 4, "Open"},
      {"the bool cleared goes back", [](Animator& a) { a.SetBool("Open", false); }, 1, "Idle"},
      {"a float above its threshold runs", [](Animator& a) { a.SetFloat("Speed", 0.75f); }, 1, "Run"},
      {"a bool no transition of the state tests changes nothing",
       [](Animator& a) { a.SetBool("Open", true); }, 3, "Run"},
      {"a looping clip without events plays on past its end", [](Animator&) {}, 8, "Run"},
      {"a float below its threshold goes back", [](Animator& a) { a.SetFloat("Speed", 0.25f); }, 1, "Idle"},
      {"one transition a frame: the bool still set opens in the next", [](Animator&) {}, 1, "Open"},
  };
  for (const Change& change : changes) {
    change.apply(*animator_);
    Frames(change.frames);
    EXPECT_EQ(animator_->currentStateName(), change.state) << change.what;
  }
  EXPECT_TRUE(animator_->GetBool("Open"));
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0.25f);

  animator_->Rebind();
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  EXPECT_FALSE(animator_->GetBool("Open"));
}

TEST_F(AnimatorTest, ClipEventsFireOnceAtTheirTimeInEveryLoop) {
  Frames(9);  // frames 1 to 9 play Idle from 0.25 s to 2.25 s
  EXPECT_EQ(recorder_->log, "Start@1 Half@2 Start@4 Half@6 Start@8");

  // One long frame passes every loop it covers, each event once per loop.
  animator_->Rebind();
  recorder_->log.clear();
  Frames(1, 2.25f);
  EXPECT_EQ(recorder_->log, "Start@10 Half@10 Start@10 Half@10 Start@10");

  // A clip that plays once raises its last event once and stays silent while it holds its end.
  animator_->Rebind();
  animator_->SetBool("Open", true);
  Frames(1);  // Idle's frame, then the change
  recorder_->log.clear();
  Frames(6);
  EXPECT_EQ(recorder_->log, "Opened@13");

  // A disabled animator holds: no events and no changes until enabled again.
  animator_->SetBool("Open", false);
  animator_->SetEnabled(false);
  Frames(4);
  EXPECT_EQ(animator_->currentStateName(), "Open");
  animator_->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AHookThatDeactivatesItsObjectEndsTheFramesEvents) {
  recorder_->stopOn = "Half";
  Frames(1, 2.25f);
  EXPECT_EQ(recorder_->log, "Start@1 Half@1");
  EXPECT_EQ(animator_->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerIsClearedWhenATransitionTakesItAndWaitsUntilOneCan) {
  animator_->SetTrigger("Cut");
  Frames(1);
  EXPECT_EQ(animator_->currentStateName(), "Shake");
  Frames(2);  // the shake plays to its end and goes back
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  Frames(8);
  EXPECT_EQ(animator_->currentStateName(), "Idle") << "the trigger was used once";
  EXPECT_EQ(recorder_->log.find("CutTreeOnce"), recorder_->log.rfind("CutTreeOnce"));

  // Set during the shake, where no transition takes it, it waits and shakes again afterwards.
  animator_->SetTrigger("Cut");
  Frames(1);
  animator_->SetTrigger("Cut");
  Frames(2);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  Frames(1);
  EXPECT_EQ(animator_->currentStateName(), "Shake");
  Frames(2);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  Frames(4);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AReactivatedObjectReplaysItsDefaultClipWithParametersAtTheirDefaults) {
  // A clip that played once and holds its end, with a trigger set while the object was hidden.
  animator_->SetBool("Open", true);
  Frames(4);
  EXPECT_EQ(animator_->currentStateName(), "Open");
  object_->SetActive(false);
  animator_->SetTrigger("Cut");
  animator_->SetFloat("Speed", 0.75f);
  Frames(2);
  recorder_->log.clear();

  // Shown again it starts over: Idle from its start (its event at 0 comes again), Open false,
  // Speed back at its default, and the stale trigger gone.
  object_->SetActive(true);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  EXPECT_FALSE(animator_->GetBool("Open"));
  EXPECT_EQ(animator_->GetFloat("Speed"), 0.25f);
  Frames(2);
  EXPECT_EQ(recorder_->log, "Start@7 Half@8");
  EXPECT_EQ(animator_->currentStateName(), "Idle");

  // Under a parent that is hidden and shown again, the same.
  GameObject* parent = GameObject::Create("Stand");
  object_->transform()->SetParent(parent->transform(), false);
  animator_->SetBool("Open", true);
  Frames(1);
  EXPECT_EQ(animator_->currentStateName(), "Open");
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  EXPECT_FALSE(animator_->GetBool("Open"));

  // An object made hidden starts when first shown, whatever was set on it before.
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* late = hidden->AddComponent<Animator>();
  late->Deserialize(nlohmann::json::parse(kController));
  late->SetBool("Open", true);
  hidden->SetActive(true);
  Frames(1);
  EXPECT_EQ(late->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndChangeNothing) {
  animator_->SetBool("Cut", true);  // a trigger, not a bool
  animator_->SetTrigger("Missing");
  EXPECT_EQ(animator_->GetFloat("Open"), 0.0f);
  Frames(2);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  EXPECT_TRUE(logs_.Contains(LogType::Warning, "Animator on Tree: no parameter \"Cut\" of that type"));
  EXPECT_TRUE(logs_.Contains(LogType::Warning, "no parameter \"Missing\""));
}

TEST(AnimatorTemplateTest, CopiesOfATemplateAnimateApartAndBrokenControllersAreLogged) {
  CapturingLogSink logs;
  Time::Reset();
  auto json = nlohmann::json::parse(R"({"name": "Door", "components": [{"type": "AnimEventRecorder"}],
                                        "children": [{"name": "Leaf"}]})");
  json["components"].push_back(nlohmann::json::parse(kController));
  auto door = SceneTemplate::FromJson(json, "Prefab/Door");
  ASSERT_NE(door, nullptr);
  GameObject* first = Instantiate(*door);
  GameObject* second = Instantiate(*door);
  auto* animator = first->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller().states.size(), 4u);
  EXPECT_EQ(animator->controller().states[1].clip.events[0].name, "Start");  // events in time order

  animator->SetBool("Open", true);
  Scene::Current().Step(0.25f);
  EXPECT_EQ(animator->currentStateName(), "Open");
  EXPECT_EQ(second->GetComponent<Animator>()->currentStateName(), "Idle");
  EXPECT_EQ(first->GetComponent<AnimEventRecorder>()->log, "Start@1");

  struct Broken {
    const char* fault;
    const char* patch;
  };
  const Broken broken[] = {
      {"no parameter \"Close\"",
       R"([{"op": "add", "path": "/transitions/0/conditions/0/parameter", "value": "Close"}])"},
      {"no state \"Shut\"", R"([{"op": "add", "path": "/defaultState", "value": "Shut"}])"},
      {"unknown condition mode \"IfSo\"",
       R"([{"op": "add", "path": "/transitions/0/conditions/0/mode", "value": "IfSo"}])"},
      {"unknown parameter type \"Int\"", R"([{"op": "add", "path": "/parameters/0/type", "value": "Int"}])"},
      {"clip length must be above zero", R"([{"op": "add", "path": "/states/0/length", "value": 0}])"},
      {"event \"Opened\" outside the clip",
       R"([{"op": "add", "path": "/states/2/events/0/time", "value": 0.75}])"},
  };
  for (const Broken& b : broken) {
    auto component = nlohmann::json::parse(kController).patch(nlohmann::json::parse(b.patch));
    auto bad = SceneTemplate::FromJson({{"name", "Bad"}, {"components", {component}}}, "Prefab/Bad");
    ASSERT_NE(bad, nullptr);
    logs.Clear();
    GameObject* copy = Instantiate(*bad);
    EXPECT_TRUE(logs.Contains(LogType::Error, b.fault)) << b.fault;
    EXPECT_NE(copy, nullptr);
  }
  Scene::DestroyCurrent();
}

}  // namespace
}  // namespace engine
