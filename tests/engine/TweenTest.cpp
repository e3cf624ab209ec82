/*
 * Checks single tweens through their whole life: start, delay, ease, loops, pause, completion and
 * kill. The tests make a tween through Tweens, advance it by stepping the scene, and then read the
 * value it wrote, its callbacks and the number of live tweens. A recurring rule is that a tween
 * reads its start value at its first step, not when it is made. Others cover callbacks that start,
 * kill or complete tweens during an update, and what happens when targets, scenes or the tween
 * manager go away. Many lambdas refer to local variables, so tweens still alive at the end of a
 * loop round are killed there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenTest : public TweenFixture {
 protected:
  // A float tween of `value_` from its current value to `end`.
  TweenPtr Value(float end, float duration) {
    // Both lambdas go through the fixture, so a test can change `value_` behind the tween's back
    // and see whether it is read again or overwritten.
    return Tweens::To([this] { return value_; }, [this](float v) { value_ = v; }, end, duration);
  }

  float value_ = 0;
};

TEST_F(TweenTest, ValuesAtTimesFollowTheEase) {
  struct Case {
    std::optional<Ease> ease;  // none: the default
    int quarters;              // frames of 0.25 s played
    float expected;            // of a 0 -> 10 tween over 1 s
  };
  // Worked at t = 0.5, OutQuad gives 1 - 0.5^2 = 0.75 and InQuad gives 0.5^2 = 0.25, times 10.
  // OutBack gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0877, past the end value.
  const Case cases[] = {
      {std::nullopt, 2, 7.5f},         // OutQuad by default
      {Ease::Linear, 1, 2.5f},         //
      {Ease::InQuad, 2, 2.5f},         //
      {Ease::InOutQuad, 1, 1.25f},     // 2 t^2
      {Ease::InOutQuad, 3, 8.75f},     // 1 - (2 - 2t)^2 / 2
      {Ease::OutBack, 2, 10.876975f},  // past the end on the way
      {Ease::OutBounce, 4, 10.0f},     //
      {std::nullopt, 0, 0.0f},         // nothing played yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarters);
    // The tween starts from the current value, so what the previous round left has to go.
    value_ = 0;
    auto tween = Value(10, 1);
    if (c.ease) tween->SetEase(*c.ease);
    Steps(c.quarters, 0.25f);
    EXPECT_NEAR(value_, c.expected, 1e-4f);
    // Rounds shorter than 1 s leave a live tween, which would go on writing `value_` in the next
    // round.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, OvershootEndsOnTheEndValueThenCompletesThenLeaves) {
  std::vector<std::string> events;
  auto tween = Value(1, 0.3f);
  // When completion is told, the end value is already written and the tween still counts as alive.
  // It leaves the count after that.
  tween->OnComplete([&] {
    events.push_back("complete at " + std::to_string(value_));
    EXPECT_EQ(Tweens::Count(), 1);
  });
  tween->OnKill([&] { events.push_back("kill"); });

  Step(0.25f);
  EXPECT_TRUE(tween->IsActive());
  // The default OutQuad worked out by hand: t = 0.25 / 0.3 = 0.833, so the value is 1 - 0.167^2 =
  // 0.972.
  EXPECT_NEAR(value_, 1 - (1 - 0.25f / 0.3f) * (1 - 0.25f / 0.3f), 1e-5f);
  // 0.5 s is well past the 0.3 s duration. The value must be the end value exactly, with nothing
  // of the overshoot.
  Step(0.25f);
  EXPECT_EQ(value_, 1.0f);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(Tweens::Count(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"complete at " + std::to_string(1.0f), "kill"}));
  // A step after the end must not repeat either callback.
  Step(0.25f);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
  int writes = 0;
  auto tween = Tweens::To([this] { return value_; },
                          [&](float v) {
                            ++writes;
                            value_ = v;
                          },
                          10, 1);
  // The setter stays untouched during the delay, as the count of writes shows.
  tween->SetDelay(0.5f)->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_EQ(writes, 0);
  value_ = 4;    // moved by something else during the delay
  // The clock is at 0.625 s. The part of the frame left after the delay counts as play, so the
  // value is 4 + 6 * 0.125 = 4.75 with the start read as 4.
  Step(0.375f);  // 0.125 s into the tween
  EXPECT_NEAR(value_, 4 + 6 * 0.125f, 1e-5f);
  Step(0.5f);
  EXPECT_NEAR(value_, 4 + 6 * 0.625f, 1e-5f);
}

TEST_F(TweenTest, TransformStartPositionIsReadAtTheFirstStep) {
  GameObject* go = GameObject::Create("mover");
  Tweens::Move(go->transform(), {10, 0, 0}, 1)->SetEase(Ease::Linear);
  // Moved after the tween was made: halfway from 2 to 10 is 6, while a start read at creation
  // would give 5.
  go->transform()->SetPosition({2, 0, 0});
  Step(0.5f);
  ExpectNear(go->transform()->position(), {6, 0, 0});
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // value after each 0.25 s frame of a linear 0 -> 1 tween over 1 s
  };
  // The loop types differ at the seam, at 1 s. Restart already shows the start of the next pass,
  // 0, Yoyo shows the far end and turns, and Incremental adds the next pass on top, ending at 2.
  // The last Restart pass ends on 1 and does not jump back.
  const Case cases[] = {
      {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
      {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      {LoopType::Incremental, 2, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f}},
  };
  for (const Case& c : cases) {
    // Type and loop count together tell the two Yoyo cases apart in a failure.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    value_ = 0;
    int completions = 0;
    auto tween =
        Value(1, 1)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type)->OnComplete([&] { ++completions; });
    for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
      // Checked before each step, so a completion told at the end of an inner pass would be
      // caught.
      EXPECT_EQ(completions, 0);
      Step(0.25f);
      EXPECT_NEAR(value_, c.expected[frame], 1e-5f) << "frame " << frame;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
  }
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteAndCompleteLeavesThemAlone) {
  int completions = 0;
  auto tween = Value(1, 1)->SetEase(Ease::Linear)->SetLoops(-1)->OnComplete([&] { ++completions; });
  // 41 frames of 0.25 s are 10.25 s, a quarter into the eleventh pass.
  Steps(41, 0.25f);
  EXPECT_NEAR(value_, 0.25f, 1e-5f);
  EXPECT_EQ(tween->Duration(), std::numeric_limits<float>::infinity());
  // Without a last pass there is no end to jump to, so the call changes nothing. Kill(true) still
  // ends the tween, but without a completion and without moving the value.
  tween->Complete();
  EXPECT_TRUE(tween->IsActive());
  tween->Kill(true);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(value_, 0.25f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0;
  float unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
  auto real = Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
                  ->SetEase(Ease::Linear)
                  ->SetUpdate(true);
  // With the scale at 0 the ordinary tween stands still while the one set to unscaled time takes
  // the full 0.5 s.
  Time::timeScale = 0;
  Step(0.5f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  // The next 0.5 s count as 0.25 s for the scaled tween, and in full for the other, which thereby
  // reaches its end.
  Time::timeScale = 0.5f;
  Step(0.5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_FALSE(real->IsActive());
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
  auto tween = Value(1, 1)->SetEase(Ease::Linear);
  Step(0.25f);
  tween->Pause();
  EXPECT_FALSE(tween->IsPlaying());
  // The time spent paused is dropped, not caught up later: elapsed stays at 0.25, and 0.5 s more
  // after Play give 0.75.
  Step(0.5f);
  EXPECT_NEAR(value_, 0.25f, 1e-5f);
  EXPECT_NEAR(tween->Elapsed(), 0.25f, 1e-5f);
  tween->Play();
  Step(0.5f);
  EXPECT_NEAR(value_, 0.75f, 1e-5f);
  EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(TweenTest, CompleteBeforeTheStartReadsTheStartAndEndsAtOnce) {
  value_ = 3;
  int completions = 0;
  // Still in its delay, so the start has not been read when Complete is called. An odd number of
  // Yoyo passes ends on the end value 1; an even number would end back on 3.
  auto tween = Value(1, 1)->SetDelay(5)->SetLoops(3, LoopType::Yoyo)->OnComplete([&] { ++completions; });
  tween->Complete();
  EXPECT_EQ(value_, 1.0f);  // three yoyo loops end at the far end
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->IsActive());
  // A marker value: a tween still writing after its completion would overwrite it.
  value_ = 7;
  Step(0.25f);
  EXPECT_EQ(value_, 7.0f);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstStep) {
  int completions = 0;
  Value(5, 0)->OnComplete([&] { ++completions; });
  EXPECT_EQ(value_, 0.0f);
  // Even a tween of no length waits for a step before it writes, and a step of 0 s is enough.
  Step(0.0f);
  EXPECT_EQ(value_, 5.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ColourTweensThroughASetter) {
  Color colour = Color::clear();
  // The end is given as a Color, and each channel runs on its own from 0: halfway that is 0.5,
  // 0.25, 0 and 0.5.
  Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 1}, 1)
      ->SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
  EXPECT_NEAR(colour.g, 0.25f, 1e-5f);
  EXPECT_NEAR(colour.b, 0.0f, 1e-5f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int completions = 0;
    Tweens::Move(a->transform(), {4, 0, 0}, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    Tweens::Scale(a->transform(), 2.0f, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    Tweens::Move(b->transform(), {4, 0, 0}, 1)->SetEase(Ease::Linear);
    float untargeted = 0;
    // Has no target, so it must survive the kills by target below.
    Tweens::To([&] { return untargeted; }, [&](float v) { untargeted = v; }, 1, 1);
    Step(0.25f);

    // A null target matches nothing, not even the tween without a target. Calling with no argument
    // is the one that kills them all.
    EXPECT_EQ(Tweens::KillAll(nullptr), 0);
    // The move and the scale are separate tweens on the same transform, hence 2.
    EXPECT_EQ(Tweens::KillAll(a->transform(), complete), 2);
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
    EXPECT_TRUE(Tweens::IsTweening(b->transform()));
    EXPECT_EQ(completions, complete ? 2 : 0);
    // After a quarter of the time the move stands at 1 of 4 and the scale at 1.25. Completing
    // takes both to their ends, and the step below shows that neither is written again.
    ExpectNear(a->transform()->position(), complete ? Vector3{4, 0, 0} : Vector3{1, 0, 0});
    ExpectNear(a->transform()->localScale(), complete ? Vector3{2, 2, 2} : Vector3{1.25f, 1.25f, 1.25f});

    Step(0.25f);
    ExpectNear(a->transform()->position(), complete ? Vector3{4, 0, 0} : Vector3{1, 0, 0});
    ExpectNear(b->transform()->position(), {2, 0, 0});
    EXPECT_EQ(Tweens::Count(), 2);
    // The remaining tweens include one that refers to `untargeted`, which ends with this round.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::Count(), 0);
  }
}

TEST_F(TweenTest, KillCallbacksMayKillByTargetAndStartTweensWhileAKillGoesOn) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int bKills = 0;
  TweenPtr restarted;
  // The callback changes the set of tweens while KillAll is walking it: it kills b's tween and
  // starts a new one on the same target a.
  Tweens::Move(a->transform(), {4, 0, 0}, 1)->SetEase(Ease::Linear)->OnKill([&] {
    EXPECT_EQ(Tweens::KillAll(b->transform()), 1);
    restarted = Tweens::Move(a->transform(), {0, 4, 0}, 1)->SetEase(Ease::Linear);
  });
  Tweens::Move(b->transform(), {4, 0, 0}, 1)->OnKill([&] { ++bKills; });
  float other = 0;
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1)->SetEase(Ease::Linear);
  Step(0.25f);

  // b's tween was killed from a's kill callback: not counted again; the new tween goes on.
  EXPECT_EQ(Tweens::KillAll(a->transform()), 1);
  EXPECT_EQ(bKills, 1);
  ASSERT_TRUE(restarted);
  EXPECT_TRUE(restarted->IsActive());
  // What is left is the restarted tween and `other`. The new one escaped the running kill although
  // it has the target being killed.
  EXPECT_EQ(Tweens::Count(), 2);
  EXPECT_FALSE(Tweens::IsTweening(b->transform()));
  Step(0.25f);
  // The new tween began where the old one stopped, at (1, 0, 0), and has gone a quarter of the way
  // to (0, 4, 0).
  ExpectNear(a->transform()->position(), {0.75f, 1, 0});
  EXPECT_NEAR(other, 0.5f, 1e-5f);
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, TweensDieWithTheirObjects) {
  GameObject* go = GameObject::Create("doomed");
  GameObject* other = GameObject::Create("other");
  std::vector<std::string> events;
  Tweens::Move(go->transform(), {1, 1, 1}, 1)
      ->OnComplete([&] { events.push_back("move complete"); })
      ->OnKill([&] { events.push_back("move killed"); });
  // A setter tween tied to a component of the object.
  float fov = 60;
  // A tween made from a getter and setter knows no object by itself. SetTarget ties its life to
  // the transform.
  Tweens::To([&] { return fov; }, [&](float v) { fov = v; }, 35, 1)
      ->SetTarget(static_cast<const Object*>(go->transform()))
      ->OnKill([&] { events.push_back("fov killed"); });
  Tweens::Move(other->transform(), {1, 0, 0}, 1);
  Step(0.25f);
  // Kept to show that the step in which the tween dies writes no further value.
  float fovBefore = fov;

  // The tweens are ended without a completion, and their kill callbacks run in the order the
  // tweens were made.
  GameObject::Destroy(go);
  Step(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"move killed", "fov killed"}));
  EXPECT_EQ(fov, fovBefore);
  EXPECT_EQ(Tweens::Count(), 1);
  EXPECT_TRUE(Tweens::IsTweening(other->transform()));
}

TEST_F(TweenTest, ANullTransformGivesATweenThatDiesAtOnce) {
  int kills = 0;
  // A null transform still gives a tween object that callbacks can be attached to; it ends, with
  // its kill callback, at the first step.
  auto tween = Tweens::Move(nullptr, {1, 0, 0}, 1)->OnKill([&] { ++kills; });
  Step(0.25f);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheUpdate) {
  float started = 0;
  float victim = 0;
  int victimWrites = 0;
  int victimKills = 0;
  TweenPtr spawned;

  // Made before `second`, so it is updated first in the frame. The kill below depends on that
  // order.
  auto first = Value(1, 0.25f)->SetEase(Ease::Linear);
  auto second = Tweens::To([&] { return victim; },
                           [&](float v) {
                             ++victimWrites;
                             victim = v;
                           },
                           1, 1)
                    ->OnKill([&] { ++victimKills; });
  first->OnUpdate([&] { second->Kill(); });
  // Starts a tween while the update is running. `spawned` keeps it for the checks after the step.
  first->OnComplete([&] {
    spawned = Tweens::To([&] { return started; }, [&](float v) { started = v; }, 1, 1)->SetEase(Ease::Linear);
  });

  // The first tween lasts 0.25 s, so its update and its completion both fall in this step.
  Step(0.25f);
  EXPECT_EQ(value_, 1.0f);
  EXPECT_EQ(victimWrites, 0);  // killed before its turn in the same frame
  EXPECT_EQ(victimKills, 1);
  ASSERT_TRUE(spawned);
  EXPECT_TRUE(spawned->IsActive());
  EXPECT_EQ(started, 0.0f);  // made during the update: moves from the next frame
  EXPECT_EQ(Tweens::Count(), 1);

  // The spawned tween gets its first share of time here, a full frame of 0.25 s.
  Step(0.25f);
  EXPECT_NEAR(started, 0.25f, 1e-5f);
}

TEST_F(TweenTest, ATweenMayKillOrCompleteItselfOrOthersFromItsCallbacks) {
  int selfCompletions = 0;
  int otherCompletions = 0;
  float other = 0;
  TweenPtr self = Value(1, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++selfCompletions; });
  TweenPtr target = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 3, 1)->OnComplete([&] {
    ++otherCompletions;
  });
  self->OnUpdate([&] {
    // Called on each update of `self`. The second time, `target` has already ended, and the
    // completion count must stay at 1.
    target->Complete();
    // True at the second step, when the value is exactly 0.5. The third step then must leave it
    // there.
    if (value_ >= 0.5f) self->Kill();
  });

  Step(0.25f);
  EXPECT_EQ(other, 3.0f);
  EXPECT_EQ(otherCompletions, 1);
  EXPECT_FALSE(target->IsActive());
  Step(0.25f);
  EXPECT_FALSE(self->IsActive());
  Step(0.25f);
  EXPECT_NEAR(value_, 0.5f, 1e-5f);
  EXPECT_EQ(selfCompletions, 0);
  EXPECT_EQ(otherCompletions, 1);
}

TEST_F(TweenTest, ASetterMayCompleteKillOrPauseItsOwnTweenInTheMiddleOfAStep) {
  struct Case {
    const char* name;
    void (*act)(Tween&);
    std::vector<std::string> expected;  // events of a linear 0 -> 1 tween over 1 s, acting at 0.5
    float value;                        // after a further frame
  };
  // The setter acts in the middle of a step. Complete lets the step at 0.50 finish with its update
  // and then writes the end value with an update of its own. Kill cuts the step short, so no
  // update follows. Pause lets the step finish and stops the tween after it.
  const Case cases[] = {
      {"complete",
       [](Tween& t) { t.Complete(); },
       {"0.50", "update", "1.00", "update", "complete", "kill"},
       1.0f},
      {"kill", [](Tween& t) { t.Kill(); }, {"0.50", "kill"}, 0.5f},
      {"pause", [](Tween& t) { t.Pause(); }, {"0.50", "update"}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> events;
    // Declared ahead of the tween because the setter uses it. The setter first runs in a step,
    // when the assignment is done.
    TweenPtr tween;
    // Completing calls the setter again with 1.00, which would act a second time without this
    // flag.
    bool acted = false;
    tween = Tweens::To([this] { return value_; },
                       [&](float v) {
                         value_ = v;
                         char shown[8];
                         std::snprintf(shown, sizeof shown, "%.2f", v);
                         events.emplace_back(shown);
                         if (v >= 0.5f && !acted) {
                           acted = true;
                           c.act(*tween);
                         }
                       },
                       1, 1)
                ->SetEase(Ease::Linear)
                ->OnUpdate([&] { events.emplace_back("update"); })
                ->OnComplete([&] { events.emplace_back("complete"); })
                ->OnKill([&] { events.emplace_back("kill"); });
    Step(0.25f);
    // Drops the events of the first quarter, so the list holds just the step in which the setter
    // acts and what follows from it.
    events.clear();
    Step(0.25f);
    EXPECT_EQ(events, c.expected);
    Step(0.25f);
    EXPECT_EQ(value_, c.value);
    // The paused tween is still alive, and its kill callback writes to `events`, so it has to go
    // before the round ends.
    Tweens::KillAll();
    value_ = 0;
  }
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEveryTweenGoesOn) {
  CapturingLogSink log;
  float other = 0;
  int completions = 0;
  // The update throws in both steps, and the tween still reaches its end and completes. An
  // exception from these callbacks costs a log entry, not the tween.
  Value(1, 0.5f)->OnUpdate([] { throw std::runtime_error("update boom"); })->OnComplete([&] {
    ++completions;
    throw std::runtime_error("complete boom");
  });
  float thrown = 0;
  // An exception from the setter is treated harder: the tween is killed at its first step, so the
  // message is logged once in two frames.
  Tweens::To([&] { return thrown; }, [](float) { throw std::runtime_error("setter boom"); }, 1, 1);
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1)->SetEase(Ease::Linear);

  Steps(2, 0.25f);
  EXPECT_EQ(value_, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(other, 0.5f, 1e-5f);
  EXPECT_TRUE(log.Contains(LogType::Exception, "update boom"));
  EXPECT_TRUE(log.Contains(LogType::Exception, "complete boom"));
  EXPECT_EQ(log.Count("setter boom"), 1);  // the tween whose setter throws is killed
  // `other` alone is left: one tween has completed and one was killed.
  EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenTest, TransformTweensMoveRotateAndScale) {
  GameObject* parent = GameObject::Create("parent");
  // Offsets the parent by 10 so that local and world positions differ in the checks below.
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({0, 5, 0});
  Transform* t = child->transform();

  Tweens::LocalMoveX(t, 2, 1)->SetEase(Ease::Linear);
  Tweens::Scale(t, 3.0f, 1)->SetEase(Ease::Linear);
  Step(0.5f);
  // The tween on x must write back the y it finds, 7, and not the 5 it started with.
  t->SetLocalPosition({t->localPosition().x, 7, 0});  // another axis moved by something else
  Step(0.5f);
  ExpectNear(t->localPosition(), {2, 7, 0});
  ExpectNear(t->position(), {12, 7, 0});
  ExpectNear(t->localScale(), {3, 3, 3});

  // The target is in world space: with the parent at x = 10, world (20, 0, 0) is local (10, 0, 0).
  Tweens::Move(t, {20, 0, 0}, 1);
  Step(1);
  ExpectNear(t->localPosition(), {10, 0, 0});
}

TEST_F(TweenTest, AnAxisTweenMovesItsOwnAxisAndLeavesTheOthers) {
  struct Case {
    const char* name;
    // Matches the six axis functions: the transform, the end value on the axis and the duration.
    TweenPtr (*tween)(Transform*, float, float);
    bool local;
    Vector3 end;  // of the moved position, from {1, 2, 3} locally, {11, 2, 3} in the world
  };
  // The tween goes to 4 on the named axis. Through the parent at x = 10, a world move along x runs
  // from 11 down to 4, while a local one runs from 1 up to 4.
  const Case cases[] = {
      {"MoveX", Tweens::MoveX, false, {4, 2, 3}},
      {"MoveY", Tweens::MoveY, false, {11, 4, 3}},
      {"MoveZ", Tweens::MoveZ, false, {11, 2, 4}},
      {"LocalMoveX", Tweens::LocalMoveX, true, {4, 2, 3}},
      {"LocalMoveY", Tweens::LocalMoveY, true, {1, 4, 3}},
      {"LocalMoveZ", Tweens::LocalMoveZ, true, {1, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    Transform* t = GameObject::Create("child", parent->transform())->transform();
    t->SetLocalPosition({1, 2, 3});
    c.tween(t, 4, 1)->SetEase(Ease::Linear);
    Step(0.5f);
    const Vector3 start = c.local ? Vector3{1, 2, 3} : Vector3{11, 2, 3};
    // Compares the whole vector halfway, so a drift on one of the other two axes would show as
    // well.
    ExpectNear(c.local ? t->localPosition() : t->position(), start + (c.end - start) * 0.5f);
    Step(0.5f);
    ExpectNear(c.local ? t->localPosition() : t->position(), c.end);
  }
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrBeyondAFullTurn) {
  Transform* t = GameObject::Create("turner")->transform();
  // Measured from the forward vector, in the range -180 to 180 degrees. A turn through north
  // therefore reads 0, with no jump at 360.
  auto yaw = [t] {
    Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  };

  // From 350 to 10 the short way is 20 degrees up through 0, so the middle is 0; the long way
  // would pass 180.
  t->SetEulerAngles({0, 350, 0});
  Tweens::Rotate(t, {0, 10, 0}, 1)->SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f);  // through 0, not through 180
  Step(0.5f);
  EXPECT_NEAR(yaw(), 10.0f, 1e-3f);

  t->SetLocalEulerAngles({0, 0, 0});
  // The end is 1170 degrees and is taken as given, full turns included. A quarter of it is 292.5,
  // and the final 1170 - 1080 reads as 90.
  Tweens::LocalRotate(t, {0, 0, 3 * 360 + 90}, 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_NEAR(t->localEulerAngles().z, 292.5f, 1e-2f);  // 292.5 degrees into the first of three turns
  Step(0.75f);
  EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-2f);

  t->SetPosition({1, 0, 1});
  t->SetEulerAngles({0, 0, 0});
  // The point lies straight along +x from (1, 0, 1), a yaw of 90 degrees from facing +z, so the
  // middle of the turn is 45.
  Tweens::LookAt(t, {6, 0, 1}, 0.5f)->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_NEAR(yaw(), 45.0f, 1e-3f);
  Step(0.25f);
  ExpectNear(t->forward(), {1, 0, 0});
}

TEST_F(TweenTest, TwoTransformsTurnedInStepShowWhatTheirOwnTweensWouldAndGoWithTheFirst) {
  struct Case {
    const char* name;
    Vector3 firstStart, firstEnd, secondStart, secondEnd;
  };
  // The cases cover two turns of equal size, two of different size and axis, and a turn of 1
  // degree beside one of 70.
  const Case cases[] = {
      {"mirrored leaves", {0, 0, 0}, {0, -70, 0}, {0, 0, 0}, {0, 70, 0}},
      {"through other angles", {0, 10, 0}, {0, -70, 0}, {0, 0, 0}, {30, 70, 0}},
      {"a turn too small for sines", {0, 0, 0}, {0, -70, 0}, {0, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* first = GameObject::Create("first")->transform();
    Transform* second = GameObject::Create("second")->transform();
    // Two references, each turned by a tween of its own from the same start to the same end as its
    // partner.
    Transform* firstAlone = GameObject::Create("first alone")->transform();
    Transform* secondAlone = GameObject::Create("second alone")->transform();
    for (Transform* t : {first, firstAlone}) t->SetLocalEulerAngles(c.firstStart);
    for (Transform* t : {second, secondAlone}) t->SetLocalEulerAngles(c.secondStart);
    int completions = 0;
    // One tween for both transforms, with one completion for the pair.
    Tweens::LocalRotate(first, c.firstEnd, second, c.secondEnd, 1)->OnComplete([&] { ++completions; });
    Tweens::LocalRotate(firstAlone, c.firstEnd, 1);
    Tweens::LocalRotate(secondAlone, c.secondEnd, 1);
    // Four steps fill the second and the fifth goes past it, to check that the pair stays where it
    // ended.
    for (int i = 0; i < 5; ++i) {
      Step(0.25f);
      EXPECT_EQ(first->localRotation(), firstAlone->localRotation()) << i;
      EXPECT_EQ(second->localRotation(), secondAlone->localRotation()) << i;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 0);
  }

  // One tween, found by either transform and dying with the first.
  GameObject* first = GameObject::Create("first");
  Transform* second = GameObject::Create("second")->transform();
  Tweens::LocalRotate(first->transform(), {0, 90, 0}, second, {0, -90, 0}, 1);
  EXPECT_EQ(Tweens::Count(), 1);
  EXPECT_TRUE(Tweens::IsTweening(first->transform()));
  EXPECT_TRUE(Tweens::IsTweening(second));
  // Killing by the second transform ends the shared tween, so the first stops as well. It counts
  // as one.
  EXPECT_EQ(Tweens::KillAll(second), 1);
  EXPECT_FALSE(Tweens::IsTweening(first->transform()));
  Tweens::LocalRotate(first->transform(), {0, 90, 0}, second, {0, -90, 0}, 1);
  Step(0.25f);
  const Quaternion turned = second->localRotation();
  // The second transform lives on but loses the tween, and so keeps the rotation it had reached.
  GameObject::Destroy(first);
  Step(0.25f);
  EXPECT_EQ(Tweens::Count(), 0);
  EXPECT_EQ(second->localRotation(), turned);
}

TEST_F(TweenTest, ANewSceneDropsTheOldScenesTweensWithoutCallbacks) {
  int callbacks = 0;
  auto old = Value(1, 1)->OnComplete([&] { ++callbacks; })->OnKill([&] { ++callbacks; });
  Step(0.25f);
  // Unlike a kill, dropping the scene ends its tweens silently: neither completion nor kill is
  // told. `old` can still be asked whether it is active.
  Scene::DestroyCurrent();

  EXPECT_EQ(Tweens::Count(), 0);
  EXPECT_FALSE(old->IsActive());
  EXPECT_EQ(callbacks, 0);
  float fresh = 0;
  // Tweens must work in the scene that follows as well, from its first step.
  Tweens::To([&] { return fresh; }, [&](float v) { fresh = v; }, 1, 1)->SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_NEAR(fresh, 0.25f, 1e-5f);
}

TEST_F(TweenTest, ATeardownDropsEveryTweenAndTheNextOnesRunOncePerFrame) {
  auto old = Value(1, 1);
  Step(0.25f);
  float before = value_;
  // Drops the tweens while the scene they ran in lives on, the opposite of destroying the scene.
  SingletonRegistry::ResetAll();
  EXPECT_FALSE(old->IsActive());

  // The reset manager's frame service is still hooked on the scene: it must not step anything.
  float fresh = 0;
  Tweens::To([&] { return fresh; }, [&](float v) { fresh = v; }, 1, 1)->SetEase(Ease::Linear);
  // Two services stepping the tweens would move this one by 0.5 in a single frame; 0.25 shows that
  // one does.
  Step(0.25f);
  EXPECT_EQ(value_, before);
  EXPECT_NEAR(fresh, 0.25f, 1e-5f);
  Step(0.25f);
  EXPECT_NEAR(fresh, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
