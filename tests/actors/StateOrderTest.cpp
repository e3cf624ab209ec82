// The order of effects of the actor states inside a machine, driven by scripts of calls.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <sstream>
#include <string>

#include "actors/states/AnimState.h"
#include "actors/states/FSMTrigger.h"
#include "actors/states/PackageState.h"
#include "actors/states/TimerState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/fsm/StateMachine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rw {
namespace {

// Checks the order in which nested actor states act inside a state machine. A Fixture builds the
// machine, a script of words drives it, and the logging actions append to one text that is
// compared as a whole with the expected one. Work's entries also carry the animation flag as read
// at that moment, which shows whether the flag changed before or after the action. A last test
// builds its own small machine to check stepping below a flag state.
enum class Id { None, Work };
using Package = PackageState<Id, FSMTrigger>;
using Timers = TimerState<Id, FSMTrigger>;

// None --InitFinish--> Work --Cut--> None, Work --BackToIdle--> None.
// Work is a timer state with a logging child P and an animation child that holds "Working"; its
// own actions log "+Work", "Work" and "-Work" with the flag's value as "(on)" or "(off)". Its timers:
// "once" fires once after 1 s and fires Cut; "loop" fires every 0.5 s.
class Fixture {
 public:
  Fixture() {
    object_ = engine::GameObject::Create("Worker");
    animator_ = object_->AddComponent<engine::Animator>();
    engine::AnimatorController controller;
    controller.parameters.push_back({"Working", engine::AnimatorParameterType::Bool, 0});
    animator_->SetController(controller);

    machine.AddState(Id::None, std::make_unique<Package>([this](Package&) { Add("+None"); },
                                                         [this](Package&) { Add("None"); },
                                                         [this](Package&) { Add("-None"); }));
    auto& work =
        machine.AddState(Id::Work, std::make_unique<Timers>([this](Timers&) { Add("+Work" + Flag()); },
                                                            [this](Timers&) { Add("Work" + Flag()); },
                                                            [this](Timers&) { Add("-Work" + Flag()); }));
    // Children run in the order they are added here, and before Work's own enter and exit actions,
    // which is why +Work already reads (on) and -Work already reads (off).
    work
        .SetPackageState(std::make_unique<Package>(
            [this](Package&) { Add("+P"); }, [this](Package&) { Add("P"); }, [this](Package&) { Add("-P"); }))
        .SetPackageState(std::make_unique<AnimState<Id, FSMTrigger>>(animator_, "Working"));
    // once logs before it fires Cut, because Fire makes the transition inside the call and the
    // exit entries would otherwise come first. It leads the list, so loop! follows the exit when
    // both are due.
    work.SetList({{[this] {
                     Add("once!");
                     machine.Fire(FSMTrigger::ResourceMan_Cut);
                   },
                   [] { return 1.0f; }, false, TimerEnum::Cut},
                  {[this] { Add("loop!"); }, [] { return 0.5f; }, true, TimerEnum::Dig}});
    machine.AddEventTransition(FSMTrigger::ResourceMan_InitFinish, Id::None, Id::Work);
    machine.AddEventTransition(FSMTrigger::ResourceMan_Cut, Id::Work, Id::None);
    machine.AddEventTransition(FSMTrigger::ResourceMan_BackToIdle, Id::Work, Id::None);
    machine.SetStartState(Id::None);
  }
  // The scene owns the animator, so animator_ dangles after this; the flag has to be read while
  // the fixture lives.
  ~Fixture() { engine::Scene::DestroyCurrent(); }

  // Words: start, init (fires InitFinish), idle (fires BackToIdle), reset, frame:SECONDS.
  void Run(const std::string& script) {
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
      if (word == "start") machine.Start();
      if (word == "init") machine.Fire(FSMTrigger::ResourceMan_InitFinish);
      if (word == "idle") machine.Fire(FSMTrigger::ResourceMan_BackToIdle);
      if (word == "reset") machine.ResetTo(Id::None);
      if (word.starts_with("frame:")) {
        // The frame's length has to be set before the step, as the timers count with it during
        // Step. The 6 skips the prefix, so frame:0.25 gives 0.25.
        engine::Time::BeginFrame(std::stof(word.substr(6)));
        machine.Step();
      }
    }
  }

  std::string log;
  engine::fsm::StateMachine<Id, FSMTrigger> machine;
  bool working() const { return animator_->GetBool("Working"); }

 private:
  void Add(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
  std::string Flag() const { return working() ? "(on)" : "(off)"; }

  engine::GameObject* object_;
  engine::Animator* animator_;
};

// effects is the whole log from the first word on, set-up included, and working is the flag once
// the script has ended.
struct Case {
  const char* what;
  const char* script;
  const char* effects;
  bool working;
};

// In the frame:1 case loop! shows once, though 1 s holds two periods of 0.5 s. In the last case
// leaving drops the first 0.75 s: after entering again, once stands at 0.75 and needs the final
// 0.25 to reach 1 s. Had it kept its time, it would have fired a frame earlier.
const Case kCases[] = {
    {"a package state runs its own enter action, then its children's", "start", "+None", false},
    {"entering a timer state enters its children before its own action", "start init",
     "+None -None +P +Work(on)", true},
    {"a frame steps the children, the timers, then the own action", "start init frame:0.25",
     "+None -None +P +Work(on) P Work(on)", true},
    {"a looping timer fires within the frame's walk", "start init frame:0.5",
     "+None -None +P +Work(on) P loop! Work(on)", true},
    {"a timer that leaves the state lets the later timers and the own action run", "start init frame:1",
     "+None -None +P +Work(on) P once! -P -Work(off) +None loop! Work(off)", false},
    {"leaving exits the children in list order before the own action", "start init idle",
     "+None -None +P +Work(on) -P -Work(off) +None", false},
    {"a reset runs no exit and leaves the animation flag set", "start init reset",
     "+None -None +P +Work(on) +None", true},
    {"entering again arms the timers from zero", "start init frame:0.75 idle init frame:0.75 frame:0.25",
     "+None -None +P +Work(on) P loop! Work(on) -P -Work(off) +None -None +P +Work(on) P loop! Work(on) P "
     "once! -P -Work(off) +None Work(off)",
     false},
};

class ActorStateScript : public ::testing::TestWithParam<Case> {
 protected:
  // engine::Time is shared by the tests, so what earlier frames left there is cleared before the
  // fixture is built.
  void SetUp() override { engine::Time::Reset(); }
};

TEST_P(ActorStateScript, EffectsComeInOrder) {
  const Case& c = GetParam();
  Fixture fixture;
  fixture.Run(c.script);
  EXPECT_EQ(fixture.log, c.effects) << c.what;
  EXPECT_EQ(fixture.working(), c.working) << c.what;
}

// GoogleTest takes only letters, digits and underscores in these names and wants each one unique,
// so two texts that differ just in punctuation would clash. For example, children's becomes
// children_s.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ActorStateScript, ::testing::ValuesIn(kCases), CaseName);

// A flag state has no per-frame step of its own, but what hangs below it may: a frame still steps
// that.
TEST(ActorStateChildren, AChildWithAStepBelowAFlagStateIsSteppedEveryFrame) {
  engine::GameObject* object = engine::GameObject::Create("Worker");
  auto* animator = object->AddComponent<engine::Animator>();
  std::string log;
  engine::fsm::StateMachine<Id, FSMTrigger> machine;
  auto& work = machine.AddState(Id::Work, std::make_unique<Package>());
  // The logging child is hung below the flag state first, since flag is empty once it has been
  // moved into work.
  auto flag = std::make_unique<AnimState<Id, FSMTrigger>>(animator, "Working");
  flag->SetPackageState(std::make_unique<Package>(
      Package::Action{}, [&log](Package&) { log += "step "; }, Package::Action{}));
  work.SetPackageState(std::move(flag));
  machine.Start();
  machine.Step();
  machine.Step();
  EXPECT_EQ(log, "step step ");
  engine::Scene::DestroyCurrent();
}

}  // namespace
}  // namespace rw
