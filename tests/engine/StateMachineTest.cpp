// The state machine's order of enter, per-frame and exit steps, driven by scripts of calls.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"

namespace engine::fsm {
namespace {

// None is an ordinary state with its own steps. Missing is never registered and stands for an
// unknown id.
enum class Id { None, A, B, C, Inner, Missing };
enum class InnerId { X, Y };
enum class Ev { Go, Back, Deep };

// A root machine over Id with a nested machine over InnerId as its state Inner. Every plain state
// logs "+S" on enter, "S" per frame and "-S" on exit; on-transition actions log "t:From>To".
//
//   None --Go--> A            A --(ready)--> C, A --(ready)--> None   (the first that holds wins)
//   A --Go--> Inner, A --Go--> B (never: the first wins), A --Back--> B
//   B fires Go from its enter step; B --Go--> C          C --(always)--> None
//   Inner --Go--> A, Inner --Back--> None; inside: X --Go--> Y, X --Deep--> Y, Y --Deep--> X
class Fixture {
 public:
  // The value is copied into the two conditions on A, so it stays the same for a whole script.
  explicit Fixture(bool ready) {
    AddLogged(root, Id::None, "None");
    AddLogged(root, Id::A, "A");
    // B is written out by hand because its enter step fires an event. "+B.end" is logged after
    // Fire returns, which shows whether the change to C was already done by then.
    root.AddState(
        Id::B,
        [this](State<Ev>&) {
          Add("+B");
          root.Fire(Ev::Go);
          Add("+B.end");
        },
        {}, [this](State<Ev>&) { Add("-B"); });
    AddLogged(root, Id::C, "C");
    // The root machine owns the nested one. The reference stays good for adding states and
    // transitions after it has been handed over.
    auto& inner = root.AddState(Id::Inner, std::make_unique<StateMachine<InnerId, Ev>>());
    AddLogged(inner, InnerId::X, "X");
    AddLogged(inner, InnerId::Y, "Y");

    root.AddEventTransition(Ev::Go, Id::None, Id::A, [this] { Add("t:None>A"); });
    // Both conditions are the same, so the order of these two lines decides: C is added first and
    // wins over None.
    root.AddTransition(Id::A, Id::C, [ready] { return ready; });
    root.AddTransition(Id::A, Id::None, [ready] { return ready; });
    root.AddEventTransition(Ev::Go, Id::A, Id::Inner, [this] { Add("t:A>Inner"); });
    // Never taken, because the transition to Inner for the same event was added before it.
    root.AddEventTransition(Ev::Go, Id::A, Id::B);
    root.AddEventTransition(Ev::Back, Id::A, Id::B);
    root.AddEventTransition(Ev::Go, Id::B, Id::C);
    root.AddTransition(Id::C, Id::None);
    // Go is known on both levels. The outer machine is asked first, so in these scripts the nested
    // step from X to Y on Go is never taken, and Deep is what moves the child.
    root.AddEventTransition(Ev::Go, Id::Inner, Id::A);
    root.AddEventTransition(Ev::Back, Id::Inner, Id::None);
    inner.AddEventTransition(Ev::Go, InnerId::X, InnerId::Y);
    inner.AddEventTransition(Ev::Deep, InnerId::X, InnerId::Y);
    inner.AddEventTransition(Ev::Deep, InnerId::Y, InnerId::X);
    // The nested machine is given no start state and begins in X, the first state added to it, so
    // the order of its AddLogged calls matters.
    root.SetStartState(Id::None);
    innerMachine = &inner;
  }

  // Runs words of a script: start, step, fire:EVENT, request:ID, reset:ID.
  void Run(const std::string& script) {
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
      // "fire:Go" splits into "fire" and "Go". A word without a colon, such as "step", is kept
      // whole and its argument is empty.
      std::string verb = word.substr(0, word.find(':'));
      std::string arg = word.find(':') == std::string::npos ? "" : word.substr(word.find(':') + 1);
      if (verb == "start") root.Start();
      if (verb == "step") root.Step();
      if (verb == "fire") root.Fire(EventNamed(arg));
      if (verb == "request") root.RequestStateChange(IdNamed(arg));
      if (verb == "reset") root.ResetTo(IdNamed(arg));
    }
  }

  // Declared before the machine whose steps write to it, so it is destroyed after that machine.
  std::string log;
  StateMachine<Id, Ev> root;
  StateMachine<InnerId, Ev>* innerMachine = nullptr;

 private:
  void Add(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }

  // A template, because the root and the nested machine have different id types. The lambdas copy
  // the name, which is gone once this call returns.
  template <class Machine, class StateId>
  void AddLogged(Machine& machine, StateId id, std::string name) {
    machine.AddState(
        id, [this, name](State<Ev>&) { Add("+" + name); }, [this, name](State<Ev>&) { Add(name); },
        [this, name](State<Ev>&) { Add("-" + name); });
  }

  static Ev EventNamed(const std::string& name) {
    // A name other than Go or Back counts as Deep, so a misspelled event in a script is not
    // reported.
    return name == "Go" ? Ev::Go : name == "Back" ? Ev::Back : Ev::Deep;
  }
  static Id IdNamed(const std::string& name) {
    for (auto [text, id] :
         {std::pair{"None", Id::None}, {"A", Id::A}, {"B", Id::B}, {"C", Id::C}, {"Inner", Id::Inner}}) {
      if (name == text) return id;
    }
    // Names that are not listed become the unregistered id, which is how a script asks for a
    // change that must fail.
    return Id::Missing;
  }
};

struct Case {
  const char* what;
  bool ready;
  const char* script;
  // The whole expected log, entries separated by one space. It is compared as one string, so order
  // and repeats count too.
  const char* effects;
  Id active;
};

// Traced with ready true, "start fire:Go step" logs +None, then t:None>A -None +A for the event.
// The step takes A's first immediate transition, logs -A +C and then runs C's own step. C's
// unconditional way to None waits for the next step, so a step takes one immediate transition. In
// the last case the reset skips Y's exit, and "-Y" appears only when Inner is entered again, just
// before "+X".
const Case kCases[] = {
    {"nothing happens before the start", false, "step fire:Go request:A", "", Id::None},
    {"start enters the start state at once", false, "start", "+None", Id::None},
    {"a step runs the active state's per-frame step", false, "start step step", "+None None None", Id::None},
    {"an event transition runs its action, the exit, then the enter", false, "start fire:Go",
     "+None t:None>A -None +A", Id::A},
    {"an event the active state has no transition for is ignored", false, "start fire:Deep step",
     "+None None", Id::None},
    {"an immediate transition whose condition fails is not taken", false, "start fire:Go step",
     "+None t:None>A -None +A A", Id::A},
    {"the first immediate transition that holds is taken, then the new state's step runs", true,
     "start fire:Go step", "+None t:None>A -None +A -A +C C", Id::C},
    {"an immediate transition without condition is taken at the next step", true, "start fire:Go step step",
     "+None t:None>A -None +A -A +C C -C +None None", Id::None},
    {"an event fired from an enter step is taken before that step returns", false, "start fire:Go fire:Back",
     "+None t:None>A -None +A -A +B -B +C +B.end", Id::C},
    {"a nested machine enters its start state and steps its active child", false,
     "start fire:Go fire:Go step", "+None t:None>A -None +A t:A>Inner -A +X X", Id::Inner},
    {"an event the outer level does not take goes down to the nested machine", false,
     "start fire:Go fire:Go fire:Deep step", "+None t:None>A -None +A t:A>Inner -A +X -X +Y Y", Id::Inner},
    {"the outer level's transition comes first and exits the nested child", false,
     "start fire:Go fire:Go fire:Go", "+None t:None>A -None +A t:A>Inner -A +X -X +A", Id::A},
    {"a nested machine entered again starts over at its start state", false,
     "start fire:Go fire:Go fire:Deep fire:Back fire:Go fire:Go",
     "+None t:None>A -None +A t:A>Inner -A +X -X +Y -Y +None t:None>A -None +A t:A>Inner -A +X", Id::Inner},
    {"a requested change exits and enters without an on-transition action", false, "start request:C",
     "+None -None +C", Id::C},
    {"a change requested to the active state leaves and enters it again", false, "start request:None",
     "+None -None +None", Id::None},
    {"a change to an unregistered id changes nothing", false, "start request:Missing step", "+None None",
     Id::None},
    {"reset enters the given state without the active state's exit", false, "start fire:Go reset:None",
     "+None t:None>A -None +A +None", Id::None},
    {"a nested machine reset away holds its child and exits it when entered again", false,
     "start fire:Go fire:Go fire:Deep reset:None fire:Go fire:Go",
     "+None t:None>A -None +A t:A>Inner -A +X -X +Y +None t:None>A -None +A t:A>Inner -A -Y +X", Id::Inner},
};

class StateMachineScript : public ::testing::TestWithParam<Case> {};

TEST_P(StateMachineScript, EffectsComeInOrder) {
  const Case& c = GetParam();
  CapturingLogSink logs;
  Fixture fixture(c.ready);
  fixture.Run(c.script);
  EXPECT_EQ(fixture.log, c.effects) << c.what;
  EXPECT_EQ(fixture.root.ActiveStateId(), c.active) << c.what;
}

// "a nested machine enters ..." -> "a_nested_machine_enters_..."
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  // Test names may hold only letters, digits and underscores. The cast matters because isalnum is
  // undefined for a negative char. Two descriptions that differ only in punctuation would get the
  // same name.
  for (const char* p = info.param.what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, StateMachineScript, ::testing::ValuesIn(kCases), CaseName);

TEST(StateMachineTest, TellsWhichLevelTookAnEventAndLogsAChangeToAnUnknownId) {
  CapturingLogSink logs;
  Fixture fixture(false);
  // Fire returns whether some level took the event, and before Start nothing does.
  EXPECT_FALSE(fixture.root.Fire(Ev::Go));  // not started yet
  fixture.Run("start");
  // The active state None has no transition for Deep, and no nested machine is active to pass it
  // on to.
  EXPECT_FALSE(fixture.root.Fire(Ev::Deep));
  fixture.Run("fire:Go fire:Go");
  EXPECT_TRUE(fixture.root.Fire(Ev::Deep));  // taken by the nested machine
  // The root still stands in Inner although the event moved the nested machine from X to Y.
  EXPECT_EQ(fixture.root.ActiveStateId(), Id::Inner);
  EXPECT_EQ(fixture.innerMachine->ActiveStateId(), InnerId::Y);
  // The state registered under Inner is the nested machine itself, not a wrapper around it.
  EXPECT_EQ(fixture.root.GetState(Id::Inner), fixture.innerMachine);
  EXPECT_EQ(fixture.root.GetState(Id::Missing), nullptr);

  fixture.Run("request:Missing");
  EXPECT_TRUE(logs.Contains(LogType::Error, "StateMachine: no state under the requested id"));
  // The failed request must not touch the nested machine. Leaving and entering Inner again would
  // have put it back at X.
  EXPECT_EQ(fixture.innerMachine->ActiveStateId(), InnerId::Y);
}

TEST(StateMachineTest, AStateWithNothingToStepTakesWhatIsAddedToItWhileItIsActive) {
  std::string log;
  StateMachine<Id, Ev> machine;
  machine.AddState(Id::A);
  machine.AddState(Id::B, {}, [&log](State<Ev>&) { log += "B"; });
  machine.AddState(Id::C);
  // Without SetStartState the machine starts in A, the first state added.
  machine.Start();
  machine.Step();
  EXPECT_EQ(machine.ActiveStateId(), Id::A);

  // A transition added to the active state is taken at the next step.
  machine.AddTransition(Id::A, Id::B);
  // This one step both takes the new transition and runs B's per-frame step, so "B" is logged
  // once.
  machine.Step();
  EXPECT_EQ(machine.ActiveStateId(), Id::B);
  EXPECT_EQ(log, "B");

  // A state registered again under the active id with a per-frame step is stepped.
  machine.RequestStateChange(Id::C);
  // C still has no per-frame step, so this adds nothing to the log.
  machine.Step();
  // Replaces the active state in place. The next step must run the new function, not go on
  // treating C as a state with nothing to step.
  machine.AddState(Id::C, {}, [&log](State<Ev>&) { log += "C"; });
  machine.Step();
  EXPECT_EQ(log, "BC");
}

}  // namespace
}  // namespace engine::fsm
