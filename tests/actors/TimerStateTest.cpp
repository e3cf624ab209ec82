// Timers of a timer state over frames of given lengths: firing, pause, progress, re-entry.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/states/FSMTrigger.h"
#include "actors/states/PackageState.h"
#include "actors/states/TimerState.h"
#include "engine/core/Time.h"
#include "engine/fsm/StateMachine.h"

namespace rw {
namespace {

// Checks how the timers of a timer state count, fire, pause and reset over frames of chosen
// length. A Fixture builds a machine that starts in None, with the case's timers in Work. A script
// then enters and leaves Work, steps frames and pauses kinds, while firing timers and progress
// checks write to one log that must match the expected text exactly. Triggers come from the script
// alone, as a firing timer only logs.
enum class Id { None, Work };
using Timers = TimerState<Id, FSMTrigger>;

struct TimerCase {
  TimerEnum type;
  float duration;
  bool canLoop;
};

const std::map<std::string, TimerEnum> kKinds{{"Cut", TimerEnum::Cut},
                                              {"Dig", TimerEnum::Dig},
                                              {"TakeSand", TimerEnum::TakeSand},
                                              {"All", TimerEnum::All}};

// Searches the map by value; a kind missing from it gives ?, which would show in the log.
std::string KindName(TimerEnum type) {
  for (const auto& [name, kind] : kKinds) {
    if (kind == type) return name;
  }
  return "?";
}

// A machine None <-> Work whose Work state holds the case's timers; each logs "KIND!" when it
// fires. Every duration is the case's times `scale`, read at each check.
class Fixture {
 public:
  explicit Fixture(const std::vector<TimerCase>& timers) {
    machine.AddState(Id::None, std::make_unique<PackageState<Id, FSMTrigger>>());
    work = &machine.AddState(Id::Work, std::make_unique<Timers>());
    std::vector<TimerDef> defs;
    for (const TimerCase& timer : timers) {
      const std::string name = KindName(timer.type);
      // The name and the duration are copied, since the callbacks outlive this loop, while scale
      // is read through this, so a scale word takes effect at the next check.
      defs.push_back({[this, name] { Add(name + "!"); }, [this, d = timer.duration] { return d * scale; },
                      timer.canLoop, timer.type});
    }
    work->SetList(defs);
    machine.AddEventTransition(FSMTrigger::ResourceMan_Cut, Id::None, Id::Work);
    machine.AddEventTransition(FSMTrigger::ResourceMan_Idle, Id::Work, Id::None);
    machine.SetStartState(Id::None);
    machine.Start();
  }

  // Words: enter, leave, frame:SECONDS, pause:KIND, resume:KIND, progress:KIND, scale:FACTOR.
  void Run(const std::string& script) {
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
      const std::string verb = word.substr(0, word.find(':'));
      // Without the npos test, npos + 1 would wrap to 0 and a word with no colon would become its
      // own argument.
      const std::string arg = word.find(':') == std::string::npos ? "" : word.substr(word.find(':') + 1);
      if (verb == "enter") machine.Fire(FSMTrigger::ResourceMan_Cut);
      if (verb == "leave") machine.Fire(FSMTrigger::ResourceMan_Idle);
      if (verb == "frame") {
        engine::Time::BeginFrame(std::stof(arg));
        machine.Step();
      }
      // at throws on a kind missing from kKinds, so a misspelt kind fails the test, whereas an
      // unknown verb is passed over.
      if (verb == "pause") work->SetPause(true, kKinds.at(arg));
      if (verb == "resume") work->SetPause(false, kKinds.at(arg));
      if (verb == "scale") scale = std::stof(arg);
      if (verb == "progress") {
        char text[32];
        // Two decimals are enough for the cases: 0.3 s of a 0.5 s period gives p=0.60.
        std::snprintf(text, sizeof text, "p=%.2f", work->GetProgress(kKinds.at(arg)));
        Add(text);
      }
    }
  }

  std::string log;
  float scale = 1;
  engine::fsm::StateMachine<Id, FSMTrigger> machine;
  // Points to a state the machine owns, so it is good only as long as machine lives.
  Timers* work = nullptr;

 private:
  void Add(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
};

struct Case {
  const char* what;
  std::vector<TimerCase> timers;
  const char* script;
  const char* effects;
};

// Defined ahead of kCases, which copies both while it is built; objects like these are initialised
// in the order they stand in the file.
const TimerCase kCutLoop{TimerEnum::Cut, 0.5f, true};
const TimerCase kDigOnce{TimerEnum::Dig, 0.5f, false};

const std::vector<Case> kCases = {
    {"a timer shorter than a frame fires once a frame and the rest is lost",
     {{TimerEnum::Cut, 0.1f, true}},
     "enter frame:0.25 frame:0.25 progress:Cut",
     "Cut! Cut! p=0.00"},
    {"a looping timer fires each period and counts again from zero",
     {kCutLoop},
     "enter frame:0.3 progress:Cut frame:0.3 frame:0.3 frame:0.3",
     "p=0.60 Cut! Cut!"},
    {"a timer does not run before its state is entered", {kCutLoop}, "frame:1 enter frame:0.25", ""},
    {"a non-looping timer fires once per entry and is armed again by the next",
     {kDigOnce},
     "enter frame:0.5 frame:0.5 frame:0.5 leave enter frame:0.5 frame:0.5",
     "Dig! Dig!"},
    {"a paused timer stays paused across its period until resumed",
     {kDigOnce},
     "enter frame:0.25 pause:Dig frame:1 progress:Dig resume:Dig frame:0.25",
     "p=0.50 Dig!"},
    {"entering the state again clears a pause",
     {kDigOnce},
     "enter pause:Dig frame:1 leave enter frame:0.5",
     "Dig!"},
    {"pausing one kind pauses only timers of that kind",
     {kCutLoop, kDigOnce, {TimerEnum::Dig, 0.5f, true}},
     "enter pause:Dig frame:0.5",
     "Cut!"},
    {"pausing All pauses every timer, resuming All resumes them",
     {kCutLoop, kDigOnce, {TimerEnum::TakeSand, 0.5f, true}},
     "enter pause:All frame:0.5 resume:All frame:0.5",
     "Cut! Dig! TakeSand!"},
    {"progress is that of the first timer of the kind, 0 for a kind no timer has",
     {{TimerEnum::Dig, 1.0f, true}, {TimerEnum::Dig, 4.0f, true}},
     "enter frame:0.5 progress:Dig progress:Cut",
     "p=0.50 p=0.00"},
    {"leaving sets the timers back to zero",
     {kCutLoop},
     "enter frame:0.25 leave progress:Cut enter frame:0.25 progress:Cut",
     "p=0.00 p=0.50"},
    {"a period that shrinks while the timer runs is read at the next check",
     {{TimerEnum::Cut, 1.0f, true}},
     "enter frame:0.5 scale:0.25 frame:0.01 progress:Cut scale:4 frame:1 progress:Cut",
     "Cut! p=0.00 p=0.25"},
};

class TimerScript : public ::testing::TestWithParam<Case> {
 protected:
  // Clears the frame time that an earlier case may have left in the shared engine::Time.
  void SetUp() override { engine::Time::Reset(); }
};

TEST_P(TimerScript, FiresAsScripted) {
  const Case& c = GetParam();
  Fixture fixture(c.timers);
  fixture.Run(c.script);
  EXPECT_EQ(fixture.log, c.effects) << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, TimerScript, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace rw
