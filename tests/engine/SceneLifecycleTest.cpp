/*
 * Checks the order in which a scene gives behaviours and frame services their steps, and how
 * transforms and component lookups answer as objects change. Recording behaviours and services
 * append tagged entries to one global journal, which is compared as a whole, so an extra, lost or
 * misplaced step fails the test. Such a test builds its objects, clears the journal, makes a
 * change, calls Step and compares; where it clears decides which callbacks belong to the
 * expectation. The pose tests read world poses before and after changes higher up in the
 * hierarchy. TearDown destroys the current scene, so objects do not pass from test to test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Shared by the recorders and services of a test. Destroying the scene in TearDown may still add
// entries, which is why SetUp clears it before the next test.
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
  // Joins tag and step, so a recorder tagged "a" writes "a.Update" and the expected lists show who
  // took which step.
  void Note(const char* step) { journal.push_back(tag_ + "." + step); }
  std::string tag_;
};

// A recorder that runs an action once, after noting its Start or Update.
class Actor : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  void Start() override {
    Recorder::Start();
    // The member is emptied before the action is called, so an action may set a new one for a
    // later turn without losing it. An empty member means that nothing is run.
    if (onStart) std::exchange(onStart, nullptr)();
  }
  void Update() override {
    Recorder::Update();
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

// Takes its steps from the class it derives from.
class DerivedActor : public Actor {
 public:
  using Actor::Actor;
};

// Has no steps but the failing one; the text of the exception is looked for in the log.
class Thrower : public Behaviour {
 public:
  void Update() override { throw std::runtime_error("update failed"); }
};

// Something a component can also be, outside the component classes.
class Tagged {
 public:
  virtual ~Tagged() = default;
};

// Tagged is the second base, so a pointer to it may differ from the pointer to the recorder. A
// lookup by Tagged therefore needs a real conversion between the bases and not a reinterpreted
// address.
class TaggedRecorder : public Recorder, public Tagged {};

class SceneLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    // Time is static as well; without the reset, frameCount and time would go on from the test
    // before.
    Time::Reset();
  }
  void TearDown() override { Scene::DestroyCurrent(); }
  Scene& scene() { return Scene::Current(); }
};

TEST_F(SceneLifecycleTest, AFrameRunsStartUpdateLateUpdateInThatOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first Step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  scene().Step(0.1f);
  scene().Step(0.1f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  EXPECT_EQ(Time::frameCount, 2);
  EXPECT_FLOAT_EQ(Time::time, 0.2f);
}

TEST_F(SceneLifecycleTest, ABehaviourAttachedWithoutItsClassKnownTakesItsOwnSteps) {
  GameObject* go = GameObject::Create("A");
  // The component is made first and then handed over, instead of being made by AddComponent with
  // its class as the template argument. The frame must come out the same, which requires the steps
  // to be found from the object itself.
  go->AttachComponent(std::make_unique<Recorder>("a"));
  journal.clear();
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, InactiveObjectsAwakeOnlyWhenFirstActivated) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  parent->SetActive(false);
  // The child's own active flag is on, but its parent is inactive, so the new component gets
  // neither Awake nor OnEnable, and the frame below passes it by.
  child->AddComponent<Recorder>("c");
  scene().Step(0.1f);
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  // The first activation brings both steps that were held back, at once and without a frame in
  // between.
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
  // The reference reads as empty right after Destroy, although the object still has its OnDisable
  // and OnDestroy ahead of it at the end of the next Step.
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene().Find("Doomed"), nullptr);
  scene().Step(0.1f);  // no Update for a dying object; farewell steps at the end of the frame
  EXPECT_EQ(journal, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
  EXPECT_TRUE(scene().objects().empty());
}

// Three started behaviours a, b, c on objects of their own, in that order; a mutation made in the
// Update of one of them, and the journal of that frame.
struct Mutation {
  // Doubles as the name of the generated test, so it must be unique and made of letters, digits or
  // underscores only.
  const char* what;
  // Runs after the first frame and before the journal is cleared, so the callbacks it sets off are
  // not part of the expectation. It may be null when the three actors need no special state.
  std::function<void(Actor* a, Actor* b, Actor* c)> prepare;
  // Runs after the journal is cleared and before the frame. A change made directly here therefore
  // puts its callbacks ahead of a.Update, while one passed to Later falls inside the Update turn.
  std::function<void(Actor* a, Actor* b, Actor* c)> during;
  // The whole journal from the call of during to the end of the Step that follows it.
  std::vector<std::string> frame;
};

class SceneMutationTest : public SceneLifecycleTest, public ::testing::WithParamInterface<Mutation> {};

// The cases follow one pattern: the Update turn goes through a, b, c in the order they were made
// and looks at each one's state when it gets there. A change to one still ahead counts in this
// turn; a change to one already passed counts from the LateUpdate turn on.
TEST_P(SceneMutationTest, BehavioursChangedDuringTheFrameTakeTheStepsTheirStateAllows) {
  Actor* a = GameObject::Create("A")->AddComponent<Actor>("a");
  Actor* b = GameObject::Create("B")->AddComponent<Actor>("b");
  // c has a class without overrides of its own, so each case also checks that inherited steps are
  // taken.
  Actor* c = GameObject::Create("C")->AddComponent<DerivedActor>("c");
  // This frame uses up the three Starts, so none of them shows in the expected frames.
  scene().Step(0.1f);
  if (GetParam().prepare) GetParam().prepare(a, b, c);
  journal.clear();
  GetParam().during(a, b, c);
  scene().Step(0.1f);
  EXPECT_EQ(journal, GetParam().frame);
}

// The action runs right after the actor's own Update entry, so what it sets off comes next in the
// journal, as in "a.Update", "b.OnDisable". It is used up by that one Update.
void Later(Actor* actor, std::function<void()> action) { actor->onUpdate = std::move(action); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneMutationTest,
    ::testing::Values(Mutation{"DisablingALaterOneSkipsIt",
                               nullptr,
                               [](Actor* a, Actor* b, Actor*) { Later(a, [b] { b->SetEnabled(false); }); },
                               {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
                      Mutation{"DisablingItselfDoesNotSkipTheNext",
                               nullptr,
                               [](Actor* a, Actor*, Actor*) { Later(a, [a] { a->SetEnabled(false); }); },
                               {"a.Update", "a.OnDisable", "b.Update", "c.Update", "b.LateUpdate",
                                "c.LateUpdate"}},
                      Mutation{"ALaterOneEnabledIsUpdatedInTheSameFrame",
                               [](Actor*, Actor*, Actor* c) { c->SetEnabled(false); },
                               [](Actor* a, Actor*, Actor* c) { Later(a, [c] { c->SetEnabled(true); }); },
                               {"a.Update", "c.OnEnable", "b.Update", "c.Update", "a.LateUpdate",
                                "b.LateUpdate", "c.LateUpdate"}},
                      Mutation{"AnEarlierOneEnabledWaitsForLateUpdateAndKeepsItsPlace",
                               [](Actor* a, Actor*, Actor*) { a->SetEnabled(false); },
                               [](Actor* a, Actor*, Actor* c) { Later(c, [a] { a->SetEnabled(true); }); },
                               {"b.Update", "c.Update", "a.OnEnable", "a.LateUpdate", "b.LateUpdate",
                                "c.LateUpdate"}},
                      Mutation{"OffAndOnAgainInUpdateIsStillUpdated",
                               nullptr,
                               [](Actor* a, Actor* b, Actor*) {
                                 // b is still ahead when a switches it off and on. Both callbacks
                                 // run at once, and b must then get exactly one Update in its
                                 // usual place, neither lost by the leaving nor doubled by the
                                 // return.
                                 Later(a, [b] {
                                   b->SetEnabled(false);
                                   b->SetEnabled(true);
                                 });
                               },
                               {"a.Update", "b.OnDisable", "b.OnEnable", "b.Update", "c.Update",
                                "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
                      Mutation{"OffAndOnBetweenFramesKeepsItsPlace",
                               nullptr,
                               [](Actor*, Actor* b, Actor*) {
                                 // Done between frames, so both callbacks come before a.Update. b
                                 // has to come back between a and c; one that was simply appended
                                 // on its return would run after c.
                                 b->SetEnabled(false);
                                 b->SetEnabled(true);
                               },
                               {"b.OnDisable", "b.OnEnable", "a.Update", "b.Update", "c.Update",
                                "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
                      Mutation{"OffOnAndOffBetweenFramesTakesNoStep",
                               nullptr,
                               [](Actor*, Actor* b, Actor*) {
                                 // The last call decides: all three callbacks are given, but the
                                 // frame must not pick up the short return in the middle.
                                 b->SetEnabled(false);
                                 b->SetEnabled(true);
                                 b->SetEnabled(false);
                               },
                               {"b.OnDisable", "b.OnEnable", "b.OnDisable", "a.Update", "c.Update",
                                "a.LateUpdate", "c.LateUpdate"}},
                      Mutation{"ALaterObjectDeactivatedIsSkipped",
                               nullptr,
                               [](Actor* a, Actor* b, Actor*) {
                                 // Deactivating the object works on its behaviour as disabling
                                 // does: OnDisable comes at once, and both remaining turns leave b
                                 // out.
                                 Later(a, [b] { b->gameObject()->SetActive(false); });
                               },
                               {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
                      Mutation{"ALaterObjectDestroyedIsSkippedAndSaysFarewellAtTheEnd",
                               nullptr,
                               [](Actor* a, Actor* b, Actor*) {
                                 // Unlike deactivation this gives no callback at once. b merely
                                 // drops out of both turns, and its OnDisable and OnDestroy follow
                                 // the last LateUpdate of the frame.
                                 Later(a, [b] { GameObject::Destroy(b->gameObject()); });
                               },
                               {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnDisable",
                                "b.OnDestroy"}},
                      Mutation{"AnEarlierOneDestroyedMissesOnlyLateUpdate",
                               nullptr,
                               [](Actor* a, Actor*, Actor* c) { Later(c, [a] { GameObject::Destroy(a); }); },
                               {"a.Update", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate",
                                "a.OnDisable", "a.OnDestroy"}},
                      Mutation{"ASleeperTakesNeitherUpdateNorLateUpdate",
                               nullptr,
                               [](Actor*, Actor* b, Actor*) { b->SetUpdating(false); },
                               {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
                      Mutation{"ALaterOnePutToSleepIsSkipped",
                               nullptr,
                               [](Actor* a, Actor* b, Actor*) { Later(a, [b] { b->SetUpdating(false); }); },
                               {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
                      Mutation{"ALaterOneWokenIsUpdatedInTheSameFrame",
                               [](Actor*, Actor*, Actor* c) { c->SetUpdating(false); },
                               [](Actor* a, Actor*, Actor* c) { Later(a, [c] { c->SetUpdating(true); }); },
                               {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                "c.LateUpdate"}},
                      Mutation{"AnEarlierOneWokenWaitsForLateUpdateAndKeepsItsPlace",
                               [](Actor* a, Actor*, Actor*) { a->SetUpdating(false); },
                               [](Actor* a, Actor*, Actor* c) { Later(c, [a] { a->SetUpdating(true); }); },
                               {"b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
                      Mutation{"PutToSleepAndWokenInUpdateIsStillUpdated",
                               nullptr,
                               [](Actor* a, Actor* b, Actor*) {
                                 // SetUpdating gives no OnDisable or OnEnable, so a sleep and wake
                                 // before b's turn must leave no trace: the journal is that of an
                                 // ordinary frame.
                                 Later(a, [b] {
                                   b->SetUpdating(false);
                                   b->SetUpdating(true);
                                 });
                               },
                               {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                "c.LateUpdate"}},
                      Mutation{"AWokenSleeperThatIsDisabledTakesNoStep",
                               [](Actor*, Actor* b, Actor*) {
                                 // b is held back for two separate reasons, asleep and disabled.
                                 // The wake in the frame under test lifts only the first, so b
                                 // still takes no step. The OnDisable caused here is gone when the
                                 // journal is cleared.
                                 b->SetUpdating(false);
                                 b->SetEnabled(false);
                               },
                               [](Actor*, Actor* b, Actor*) { b->SetUpdating(true); },
                               {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
                      Mutation{"ABehaviourAddedDuringUpdateStartsInTheNextFrame",
                               nullptr,
                               [](Actor* a, Actor*, Actor*) {
                                 // Awake and OnEnable run inside AddComponent, in the middle of
                                 // the Update turn. The Start turn of this frame is already over,
                                 // and without a Start d gets neither Update nor LateUpdate until
                                 // the next frame.
                                 Later(a, [] { GameObject::Create("D")->AddComponent<Recorder>("d"); });
                               },
                               {"a.Update", "d.Awake", "d.OnEnable", "b.Update", "c.Update", "a.LateUpdate",
                                "b.LateUpdate", "c.LateUpdate"}}),
    [](const ::testing::TestParamInfo<Mutation>& param) { return std::string(param.param.what); });

TEST_F(SceneLifecycleTest, StartRunsOnceForWhatIsRunnableInTheStartTurnInTheOrderObjectsWereMade) {
  Actor* a = GameObject::Create("A")->AddComponent<Actor>("a");
  Actor* b = GameObject::Create("B")->AddComponent<Actor>("b");
  Actor* c = GameObject::Create("C")->AddComponent<Actor>("c");
  // Disabled before its first frame, c has not started yet and would have no Start in the coming
  // frame if a did not enable it.
  c->SetEnabled(false);
  // Runs within a's Start, with b and c still to come. b is taken out before its Start and c is
  // let in, so c starts in this very turn; d is made during the turn and has to wait for the next
  // frame.
  a->onStart = [b, c] {
    b->SetEnabled(false);
    c->SetEnabled(true);
    GameObject::Create("D")->AddComponent<Recorder>("d");
  };
  journal.clear();
  scene().Step(0.1f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Start", "b.OnDisable", "c.OnEnable", "d.Awake", "d.OnEnable",
                                      "c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
  journal.clear();
  scene().Step(0.1f);
  // The late starter d now joins behind c. b is still disabled, so it has neither started nor
  // updated in these two frames.
  EXPECT_EQ(journal, (std::vector<std::string>{"d.Start", "a.Update", "c.Update", "d.Update", "a.LateUpdate",
                                               "c.LateUpdate", "d.LateUpdate"}));

  // Re-enabled, b starts now and takes its place before the ones made after it.
  b->SetEnabled(true);
  // c has started before, so going off and on must not give it a second Start. Its OnDisable and
  // OnEnable fall before the clear below and are not expected.
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  journal.clear();
  scene().Step(0.1f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "c.Update", "d.Update",
                                      "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

// Sleep takes away Update and LateUpdate and nothing else. It is a state of its own beside enabled
// and active: changing those does not wake a sleeper, and waking does not enable or activate it.
TEST_F(SceneLifecycleTest, ASleeperTakesItsOtherStepsAndWakesInItsPlace) {
  GameObject::Create("A")->AddComponent<Actor>("a");
  Actor* b = GameObject::Create("B")->AddComponent<Actor>("b");
  GameObject::Create("C")->AddComponent<Actor>("c");
  b->SetUpdating(false);
  journal.clear();
  scene().Step(0.1f);  // asleep before its first frame, it still starts
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "c.Update",
                                               "a.LateUpdate", "c.LateUpdate"}));

  // Disabled, enabled, deactivated and activated again, it sleeps on.
  journal.clear();
  b->SetEnabled(false);
  b->SetEnabled(true);
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.OnDisable", "b.OnEnable",
                                               "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

  // Woken on an inactive object, it waits for the object; then it is back between a and c.
  journal.clear();
  // The journal below covers two frames: the first without b, the second with b back in the
  // middle, where its object was made.
  b->gameObject()->SetActive(false);
  b->SetUpdating(true);
  scene().Step(0.1f);
  b->gameObject()->SetActive(true);
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable", "a.Update", "c.Update", "a.LateUpdate",
                                               "c.LateUpdate", "b.OnEnable", "a.Update", "b.Update",
                                               "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));

  // Destroyed asleep, it says farewell as any other.
  b->SetUpdating(false);
  // Destroy journals nothing by itself, so clearing after it loses no entry; both farewell steps
  // come at the end of the Step.
  GameObject::Destroy(b->gameObject());
  journal.clear();
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate",
                                               "b.OnDisable", "b.OnDestroy"}));
}

// In a long list the places of a few leavers stay open for a while; those who come back take them.
TEST_F(SceneLifecycleTest, LeaversOfALongListComeBackToTheirPlaces) {
  std::vector<Actor*> actors;
  for (const char* tag : {"a", "b", "c", "d", "e", "f", "g", "h"})
    actors.push_back(GameObject::Create(tag)->AddComponent<Actor>(tag));
  // Two of the eight leave, c near the front and f further back. One falls asleep and the other is
  // disabled, so both ways of leaving are tried on the same list.
  Actor* c = actors[2];
  Actor* f = actors[5];
  scene().Step(0.1f);
  c->SetUpdating(false);
  f->SetEnabled(false);
  journal.clear();
  scene().Step(0.1f);
  // The six that stay keep their order, with no entry where c and f were.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "e.Update", "g.Update",
                                               "h.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate",
                                               "e.LateUpdate", "g.LateUpdate", "h.LateUpdate"}));

  // Back during the Update turn: one further on takes that turn, one passed already waits.
  actors[0]->onUpdate = [f] { f->SetEnabled(true); };
  // actors[7] is h, the last in the list, so c lies behind the turn when it is woken and gets only
  // its LateUpdate. f, enabled by a, is still ahead and is updated between e and g.
  actors[7]->onUpdate = [c] { c->SetUpdating(true); };
  journal.clear();
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "f.OnEnable", "b.Update", "d.Update", "e.Update",
                                               "f.Update", "g.Update", "h.Update", "a.LateUpdate",
                                               "b.LateUpdate", "c.LateUpdate", "d.LateUpdate", "e.LateUpdate",
                                               "f.LateUpdate", "g.LateUpdate", "h.LateUpdate"}));

  // Gone again and back between frames, each is where it was.
  c->SetUpdating(false);
  f->SetEnabled(false);
  // A whole frame goes by without the two, so their places must hold through a complete walk of
  // the list, not just until the next one.
  scene().Step(0.1f);
  journal.clear();
  c->SetUpdating(true);
  f->SetEnabled(true);
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"f.OnEnable", "a.Update", "b.Update", "c.Update", "d.Update",
                                               "e.Update", "f.Update", "g.Update", "h.Update", "a.LateUpdate",
                                               "b.LateUpdate", "c.LateUpdate", "d.LateUpdate", "e.LateUpdate",
                                               "f.LateUpdate", "g.LateUpdate", "h.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, AReactivatedBehaviourGoesOnWithoutASecondStart) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject::Create("Child", parent->transform())->AddComponent<Recorder>("c");
  scene().Step(0.1f);
  journal.clear();
  // The recorder sits on the child, so the deactivation has to reach it through the parent. The
  // frame after it adds no entry.
  parent->SetActive(false);
  scene().Step(0.1f);
  parent->SetActive(true);
  scene().Step(0.1f);
  // Two entries for the off and on, then an ordinary frame: having started once, c goes straight
  // to Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

// A frame service that journals its turns, as Recorder does for behaviours. Idle passes on to the
// SetIdle of the base class, so that a test can switch it from outside.
class JournalService : public FrameService {
 public:
  explicit JournalService(std::string tag) : tag_(std::move(tag)) {}
  // Run once, after the RunFrame entry is written; it lets a service change the list of services
  // while the scene is going through it.
  std::function<void()> during;
  void RunFrame() override {
    journal.push_back(tag_ + ".RunFrame");
    // Emptied before the call, as in Actor, so the action may set a new one.
    if (during) std::exchange(during, nullptr)();
  }
  void Idle(bool idle) { SetIdle(idle); }

 private:
  std::string tag_;
};

TEST_F(SceneLifecycleTest, FrameServicesChangedDuringTheirTurnChangeFromThatMomentOn) {
  // The test owns the services and the scene is given plain pointers. That is why the end of this
  // test can destroy a service before its scene, and the scene before a service.
  auto first = std::make_unique<JournalService>("s1");
  auto second = std::make_unique<JournalService>("s2");
  auto third = std::make_unique<JournalService>("s3");
  scene().AddFrameService(first.get());
  scene().AddFrameService(second.get());
  // Runs in the turn of s1. s2 is still ahead and must not be reached once it is removed; s3 is
  // added while the turn is under way and has its first run in the next frame.
  first->during = [&] {
    scene().RemoveFrameService(second.get());
    scene().AddFrameService(third.get());
  };
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"s1.RunFrame"}));
  journal.clear();
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"s1.RunFrame", "s3.RunFrame"}));

  // A service that goes away leaves its scene; one that outlives its scene knows it.
  journal.clear();
  // No RemoveFrameService is called: the destruction itself must unhook the service, or the next
  // Step would call through a dangling pointer.
  first.reset();
  scene().Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"s3.RunFrame"}));
  Scene::DestroyCurrent();
  // third is still alive after its scene is gone, so its pointer to the scene has to be cleared
  // rather than left dangling.
  EXPECT_EQ(third->scene(), nullptr);
}

TEST_F(SceneLifecycleTest, IdleFrameServicesArePassedByAndComeBackToTheirPlaces) {
  std::vector<std::unique_ptr<JournalService>> services;
  for (const char* tag : {"s1", "s2", "s3", "s4"}) {
    services.push_back(std::make_unique<JournalService>(tag));
    scene().AddFrameService(services.back().get());
  }
  JournalService& s1 = *services[0];
  JournalService& s2 = *services[1];
  JournalService& s3 = *services[2];
  JournalService& s4 = *services[3];
  // Runs one frame and returns a copy of just its entries, because the next call clears the shared
  // journal.
  auto frame = [&] {
    journal.clear();
    scene().Step(0.1f);
    return journal;
  };
  using Journal = std::vector<std::string>;
  // Both go idle before any frame, so the first frame has to pass over two neighbours in a row and
  // still reach s4.
  s2.Idle(true);
  s3.Idle(true);
  s4.during = [&] { s3.Idle(false); };  // passed already: it waits for the next frame
  EXPECT_EQ(frame(), (Journal{"s1.RunFrame", "s4.RunFrame"}));

  // During the turn: one further on, woken, runs and, gone idle, does not; one passed already,
  // woken, waits for the next frame.
  s1.during = [&] {
    // s2 lies right behind s1 and gets its run in this same turn. s3 was woken in the last frame
    // and would run now, but is sent back to idle before the turn reaches it.
    s2.Idle(false);
    s3.Idle(true);
  };
  s4.during = [&] {
    // s1 has already run in this turn. Going idle and coming back must neither give it a second
    // run now nor cost it the first place in the next frame.
    s1.Idle(true);
    s1.Idle(false);
    s3.Idle(false);
  };
  EXPECT_EQ(frame(), (Journal{"s1.RunFrame", "s2.RunFrame", "s4.RunFrame"}));
  EXPECT_EQ(frame(), (Journal{"s1.RunFrame", "s2.RunFrame", "s3.RunFrame", "s4.RunFrame"}));

  // Idle after its own run and woken by a later one, it keeps its place.
  s2.during = [&] { s2.Idle(true); };
  // Here s2 has run and gone idle when s3 wakes it. It shows once in this frame, and the second
  // frame, with both actions used up, shows it again between s1 and s3.
  s3.during = [&] { s2.Idle(false); };
  EXPECT_EQ(frame(), (Journal{"s1.RunFrame", "s2.RunFrame", "s3.RunFrame", "s4.RunFrame"}));
  EXPECT_EQ(frame(), (Journal{"s1.RunFrame", "s2.RunFrame", "s3.RunFrame", "s4.RunFrame"}));

  // Taken off while idle and hooked again, it comes last.
  s2.Idle(true);
  // Removal gives up the place that idling keeps. The idle state is switched off while s2 is
  // unhooked, and that must count when it is added again, or s2 would be missing from the end of
  // the list.
  scene().RemoveFrameService(&s2);
  s2.Idle(false);
  scene().AddFrameService(&s2);
  EXPECT_EQ(frame(), (Journal{"s1.RunFrame", "s3.RunFrame", "s4.RunFrame", "s2.RunFrame"}));
}

TEST_F(SceneLifecycleTest, AThrowingStepIsLoggedAndTheFrameGoesOn) {
  CapturingLogSink log;
  Log::SetConsoleEnabled(false);
  // Made before the good object, so the throw comes earlier in the Update turn and g.Update shows
  // that the turn goes on past it.
  GameObject::Create("Bad")->AddComponent<Thrower>();
  GameObject::Create("Good")->AddComponent<Recorder>("g");
  journal.clear();
  scene().Step(0.1f);
  Log::SetConsoleEnabled(true);
  // The logged text starts with the class and the step that failed, followed by the message of the
  // exception.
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
  // With true the world pose is kept and the local one worked out anew. A has scale 2 and B stands
  // 4 away from it, so B must get a local distance of 2 and a local scale of 0.5 for its world
  // position to stay at (10, 0, 4) and its world scale at 1.
  b->transform()->SetParent(a->transform(), true);
  Vector3 world = b->transform()->position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.z, 4, 1e-4);
  EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);

  GameObject* c = GameObject::Create("C", a->transform());
  GameObject* d = GameObject::Create("D", a->transform());
  // The children were B, C, D. Moving D to the front gives D, B, C, so C ends up with index 2.
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), d->transform());
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(a->transform()->Find("C"), c->transform());
  c->SetActive(false);
  EXPECT_EQ(a->transform()->Find("C"), c->transform());  // inactive children are found too
}

struct PoseChangeCase {
  const char* name;
  // Moves something above C (grandparent A, parent B or another root D) once C's pose was read.
  std::function<void(Transform& a, Transform& b, Transform& d)> change;
  // The world pose C must have after the change, given that it stood at (1, 0, 1) with scale 1 and
  // faced (0, 0, 1) before.
  Vector3 position;
  Vector3 scale;
  Vector3 forward;
};

// What of C's world pose is read, and so kept, before the change: a position and a rotation are
// kept apart, and each must be forgotten when something it follows moves. A position placed in the
// world is kept as it is placed, unread, whether its local position changes or not.
struct PoseRead {
  const char* name;
  bool position;
  bool rotation;
  // When set, C is put in place by PlaceWhereItStands before the change instead of being read.
  bool placed = false;
};
// Each entry leaves another part of C's pose kept when the change comes. Both pose tests run all
// of their cases with each entry, since a value that is not forgotten shows only if it was kept
// before.
constexpr PoseRead kPoseReads[] = {{"position", true, false},
                                   {"rotation and scale", false, true},
                                   {"everything", true, true},
                                   {"nothing, placed in the world where it stands", false, false, true}};

// C placed in the world at the point it stands on, worked out through its parent, and from another
// point first, so that its local position changes.
void PlaceWhereItStands(Transform& c) {
  // Worked out from the parent and the local position, so C's own world position is not read here.
  // In a fresh chain this is (1, 0, 1).
  const Vector3 standing = c.parent()->TransformPoint(c.localPosition());
  c.SetPosition(standing);
  // Two units up and back again: the local position really changes twice, whereas the call before
  // it set the place C already had. C ends where it began, so the expected poses stay the same.
  c.SetPosition(standing + Vector3{0, 2, 0});
  c.SetPosition(standing);
}

// C under B under A, B one step right of A and C one step forward of B: C stands at (1, 0, 1),
// facing forward.
struct PoseChain {
  // The members below are initialised before this body runs, in the order they are declared, so A
  // exists when B is made under it, and B when C is. Their order must not be changed.
  PoseChain() {
    b->transform()->SetLocalPosition({1, 0, 0});
    c->transform()->SetLocalPosition({0, 0, 1});
  }
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C", b->transform());
};

// The position is checked in two ways, by position() and as the image of the local origin under
// TransformPoint. The two may draw on different kept values, so one could be out of date while the
// other is right.
void ExpectWorldPose(const Transform& t, Vector3 position, Vector3 forward) {
  EXPECT_NEAR(Vector3::Distance(t.position(), position), 0, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(t.forward(), forward), 0, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(t.TransformPoint({0, 0, 0}), position), 0, 1e-4f);
}

TEST_F(SceneLifecycleTest, AWorldPoseFollowsEveryChangeAboveIt) {
  const PoseChangeCase cases[] = {
      {"grandparent moved",
       [](Transform& a, Transform&, Transform&) {
         // The offsets of B and C stay as they are, so the 10 units are added in full: (1, 0, 1)
         // becomes (11, 0, 1).
         a.SetLocalPosition({10, 0, 0});
       },
       {11, 0, 1},
       {1, 1, 1},
       {0, 0, 1}},
      {"grandparent placed in the world",
       [](Transform& a, Transform&, Transform&) {
         // A is a root, so its world position is its local one, and C is lifted by 3.
         a.SetPosition({0, 3, 0});
       },
       {1, 3, 1},
       {1, 1, 1},
       {0, 0, 1}},
      {"grandparent turned",
       [](Transform& a, Transform&, Transform&) {
         // A quarter turn about y takes forward (0, 0, 1) to (1, 0, 0) and right (1, 0, 0) to (0,
         // 0, -1). C, one step right and one forward of A, lands on (1, 0, -1).
         a.SetLocalEulerAngles({0, 90, 0});
       },
       {1, 0, -1},
       {1, 1, 1},
       {1, 0, 0}},
      {"grandparent scaled",
       [](Transform& a, Transform&, Transform&) {
         // The scale of A stretches both offsets and is handed down, so position and world scale
         // of C double.
         a.SetLocalScale({2, 2, 2});
       },
       {2, 0, 2},
       {2, 2, 2},
       {0, 0, 1}},
      {"parent placed in the world",
       [](Transform&, Transform& b, Transform&) {
         // B goes from (1, 0, 0) to the origin, and C stays one step forward of it.
         b.SetPosition({0, 0, 0});
       },
       {0, 0, 1},
       {1, 1, 1},
       {0, 0, 1}},
      {"parent turned in the world",
       [](Transform&, Transform& b, Transform&) {
         // B turns on its own spot at (1, 0, 0), so C swings from one step in front of it to one
         // step behind, at (1, 0, -1), and faces backwards.
         b.SetRotation(Quaternion::Euler({0, 180, 0}));
       },
       {1, 0, -1},
       {1, 1, 1},
       {0, 0, -1}},
      {"parent moved to another root",
       [](Transform&, Transform& b, Transform& d) { b.SetParent(&d, false); },
       {3, 5, 3},
       {3, 3, 3},
       {0, 0, 1}},
      {"parent taken to the scene root",
       [](Transform& a, Transform& b, Transform&) {
         // For a moment this puts C at (1, 0, 8). B then leaves for the root with its local
         // position kept, so the move of A must no longer count and C is back at (1, 0, 1).
         a.SetLocalPosition({0, 0, 7});
         b.SetParent(nullptr, false);
       },
       {1, 0, 1},
       {1, 1, 1},
       {0, 0, 1}},
  };
  for (const PoseChangeCase& c : cases) {
    for (const PoseRead& read : kPoseReads) {
      SCOPED_TRACE(std::string(c.name) + ", read before: " + read.name);
      // A new chain for each run, because the change of one run would otherwise shift the starting
      // pose of the next.
      PoseChain chain;
      GameObject* child = chain.c;
      GameObject* d = GameObject::Create("D");
      // The other root for the case that moves B: with D at (0, 5, 0) and scale 3, B comes to (3,
      // 5, 0) and C to (3, 5, 3).
      d->transform()->SetLocalPosition({0, 5, 0});
      d->transform()->SetLocalScale({3, 3, 3});
      if (read.position) {
        // The read matters as much as the check: it makes C keep its position, which the change
        // below then has to invalidate.
        ASSERT_NEAR(Vector3::Distance(child->transform()->position(), {1, 0, 1}), 0, 1e-5f);
      }
      if (read.rotation) {
        // Scale and forward are read without the position, so in the second entry of kPoseReads
        // the position is still unread when the change comes.
        ASSERT_NEAR(child->transform()->lossyScale().x, 1, 1e-5f);
        ASSERT_NEAR(Vector3::Distance(child->transform()->forward(), {0, 0, 1}), 0, 1e-5f);
      }
      if (read.placed) PlaceWhereItStands(*child->transform());

      c.change(*chain.a->transform(), *chain.b->transform(), *d->transform());
      EXPECT_NEAR(Vector3::Distance(child->transform()->lossyScale(), c.scale), 0, 1e-5f);
      ExpectWorldPose(*child->transform(), c.position, c.forward);
      GameObject::Destroy(chain.a);
      // B is destroyed by itself because one of the cases takes it to the scene root, where the
      // end of A would not reach it. The Step then carries the destruction out before the next
      // run.
      GameObject::Destroy(chain.b);
      GameObject::Destroy(d);
      scene().Step(0.1f);
    }
  }
}

// A part of C's pose read again between two changes above it is kept again, and the second change
// must forget it as the first did, whichever part the first one left kept.
TEST_F(SceneLifecycleTest, AWorldPoseReadBetweenTwoChangesFollowsBoth) {
  struct TwoChanges {
    const char* name;
    std::function<void(Transform& a, Transform& b)> first;
    std::function<void(Transform& a, Transform& b)> second;
    Vector3 position;
    Vector3 forward;
  };
  // Moving and turning A give the same pose in either order: the offset (1, 0, 1) of C turns into
  // (1, 0, -1), and the 10 units make it (11, 0, -1). Only what C has kept in between differs.
  const auto moveGrandparent = [](Transform& a, Transform&) { a.SetLocalPosition({10, 0, 0}); };
  const auto turnGrandparent = [](Transform& a, Transform&) { a.SetLocalEulerAngles({0, 90, 0}); };
  const TwoChanges cases[] = {
      {"grandparent moved, then turned", moveGrandparent, turnGrandparent, {11, 0, -1}, {1, 0, 0}},
      {"grandparent turned, then moved", turnGrandparent, moveGrandparent, {11, 0, -1}, {1, 0, 0}},
      {"parent moved, then grandparent moved",
       [](Transform&, Transform& b) {
         b.SetLocalPosition({2, 0, 0});
       },
       [](Transform& a, Transform&) {
         // B now stands 2 to the right of A and A 5 forward, so C is at (2, 0, 5 + 1).
         a.SetLocalPosition({0, 0, 5});
       },
       {2, 0, 6},
       {0, 0, 1}},
      {"grandparent scaled, then parent placed in the world",
       [](Transform& a, Transform&) {
         a.SetLocalScale({2, 2, 2});
       },
       [](Transform&, Transform& b) {
         // B is put at the origin whatever A's scale is, but its child's offset is still stretched
         // by that scale: C stands at (0, 0, 2), not at (0, 0, 1).
         b.SetPosition({0, 0, 0});
       },
       {0, 0, 2},
       {0, 0, 1}},
  };
  for (const TwoChanges& c : cases) {
    for (const PoseRead& read : kPoseReads) {
      SCOPED_TRACE(std::string(c.name) + ", read between: " + read.name);
      PoseChain chain;
      Transform& a = *chain.a->transform();
      Transform& b = *chain.b->transform();
      GameObject* child = chain.c;
      // Both parts are read before the first change, so it always meets a fully kept pose; what is
      // kept for the second one depends on the entry of kPoseReads.
      ASSERT_NEAR(Vector3::Distance(child->transform()->position(), {1, 0, 1}), 0, 1e-5f);
      ASSERT_NEAR(Vector3::Distance(child->transform()->forward(), {0, 0, 1}), 0, 1e-5f);

      c.first(a, b);
      // The results are dropped on purpose: the calls are made for the value C keeps from them.
      if (read.position) child->transform()->position();
      if (read.rotation) child->transform()->forward();
      // C is placed where the first change has left it, so this sets the world position without
      // altering the pose the second change starts from.
      if (read.placed) PlaceWhereItStands(*child->transform());
      c.second(a, b);
      ExpectWorldPose(*child->transform(), c.position, c.forward);
      GameObject::Destroy(chain.a);
      scene().Step(0.1f);
    }
  }
}

TEST_F(SceneLifecycleTest, ANodeCannotBecomeTheChildOfItsOwnDescendant) {
  CapturingLogSink log;
  Log::SetConsoleEnabled(false);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  // Accepting this would make A and B each other's parent, and a walk up the parents would not
  // come to an end. The call must leave A a root and report the refusal in the log.
  a->transform()->SetParent(b->transform());
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_FALSE(log.Records().empty());
}

TEST_F(SceneLifecycleTest, LookupsByClassFindDerivedClassesAndSkipDestroyedComponents) {
  GameObject* plain = GameObject::Create("Plain");
  auto* recorder = plain->AddComponent<Recorder>();
  GameObject* acting = GameObject::Create("Acting");
  // Added before the derived actor, and so the one that a lookup by the common base Behaviour must
  // return.
  auto* thrower = acting->AddComponent<Thrower>();
  auto* derived = acting->AddComponent<DerivedActor>();
  GameObject* tagged = GameObject::Create("Tagged");
  auto* taggedRecorder = tagged->AddComponent<TaggedRecorder>();

  // Asked twice, so that the second answers come from what the first lookups learned of each class.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(plain->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(plain->GetComponent<Actor>(), nullptr);
    EXPECT_EQ(acting->GetComponent<Actor>(), derived);
    EXPECT_EQ(acting->GetComponent<Recorder>(), derived);
    EXPECT_EQ(acting->GetComponent<DerivedActor>(), derived);
    EXPECT_EQ(plain->GetComponent<DerivedActor>(), nullptr);
    EXPECT_EQ(acting->GetComponent<Behaviour>(), thrower);
    EXPECT_EQ(acting->GetComponent<Transform>(), acting->transform());
    // Counts the thrower and the actor; the Transform that each object carries is not a Behaviour.
    EXPECT_EQ(acting->GetComponents<Behaviour>().size(), 2u);
    // The cast moves the pointer to the Tagged base, which is what the lookup has to return.
    EXPECT_EQ(tagged->GetComponent<Tagged>(), static_cast<Tagged*>(taggedRecorder));
    EXPECT_EQ(tagged->GetComponent<Recorder>(), taggedRecorder);
    EXPECT_EQ(acting->GetComponent<Tagged>(), nullptr);
  }

  // Only the component is destroyed and no Step follows, so the lookups below must skip it while
  // it is still waiting for its end.
  GameObject::Destroy(derived);
  EXPECT_EQ(acting->GetComponent<Actor>(), nullptr);
  EXPECT_EQ(acting->GetComponent<Behaviour>(), thrower);
  GameObject* later = GameObject::Create("Later");
  // A new object of a class already looked up: what was learned of DerivedActor must still hold
  // after the earlier instance was destroyed.
  auto* laterActor = later->AddComponent<DerivedActor>();
  EXPECT_EQ(later->GetComponent<Actor>(), laterActor);
}

}  // namespace
}  // namespace engine
