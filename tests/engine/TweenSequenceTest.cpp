/*
 * Checks that a sequence plays its tweens, intervals and callbacks as one timeline. The tests
 * build a sequence, step the scene by chosen frame lengths and compare the animated values and a
 * log of callbacks with their times. Tweens put into a sequence stop running on their own and
 * share its fate: killing, completing or losing the target of one affects the whole. Most steps
 * are sums of powers of two, so times add up exactly and can be compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenSequenceTest : public TweenFixture {
 protected:
  // A linear float tween of `value` from its current value to `end`, logging its completion.
  TweenPtr Value(float& value, float end, float duration, std::string name = {}) {
    // The tween keeps a reference to `value` through both lambdas, so the variable has to outlive
    // the tween.
    auto tween = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    tween->SetEase(Ease::Linear);
    if (!name.empty()) tween->OnComplete(Logger(std::move(name)));
    return tween;
  }
  std::function<void()> Logger(std::string name) {
    // The time is read when the callback runs, not when it is made. `At` formats its time the same
    // way, so equal times give equal text.
    return [this, name] { log_.push_back(name + " @" + std::to_string(Time::time)); };
  }
  static std::string At(const std::string& name, float time) { return name + " @" + std::to_string(time); }

  std::vector<std::string> log_;
};

TEST_F(TweenSequenceTest, ItemsPlayInTimeOrderWhateverTheFrameLength) {
  struct Case {
    float frame;
    std::vector<std::string> expected;
  };
  // On the timeline A runs from 0 to 0.5, B from 0 to 0.25 and C from 0.125 to 0.375, with "mid"
  // at 0.3125 and "end" at 0.75. In frames of 0.125 s, "mid" is told at 0.375, before C, which
  // ends there. One frame of 1 s gives the same order, all stamped 1.
  const Case cases[] = {
      {0.125f,
       {At("B", 0.25f), At("mid", 0.375f), At("C", 0.375f), At("A", 0.5f), At("end", 0.75f),
        At("sequence", 0.75f)}},
      {1.0f, {At("B", 1), At("mid", 1), At("C", 1), At("A", 1), At("end", 1), At("sequence", 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // The second round's expected times count from 0 again.
    Time::Reset();
    log_.clear();
    float a = 0, b = 0, cv = 0;
    auto sequence = Tweens::NewSequence();
    sequence->Append(Value(a, 1, 0.5f, "A"))
        ->Join(Value(b, 1, 0.25f, "B"))
        ->AppendInterval(0.25f)
        ->AppendCallback(Logger("end"))
        ->Insert(0.125f, Value(cv, 1, 0.25f, "C"))
        ->InsertCallback(0.3125f, Logger("mid"))
        ->OnComplete(Logger("sequence"));
    EXPECT_EQ(sequence->Duration(false), 0.75f);

    Step(c.frame);
    // The long frame finishes the whole sequence at once, so there is no middle to look at.
    if (c.frame < 0.5f) {
      EXPECT_NEAR(a, 0.25f, 1e-5f);
      EXPECT_NEAR(b, 0.5f, 1e-5f);
      EXPECT_EQ(cv, 0.0f);  // starts at 0.125, exactly now
      // At 0.25 s, C is 0.125 s into its 0.25 s.
      Step(c.frame);
      EXPECT_NEAR(cv, 0.5f, 1e-5f);
    }
    while (sequence->IsActive()) Step(c.frame);
    EXPECT_EQ(log_, c.expected);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(cv, 1.0f);
  }
}

TEST_F(TweenSequenceTest, EachItemReadsItsStartWhenTheTimelineReachesIt) {
  Transform* button = GameObject::Create("button")->transform();
  // The returned sequence is not kept by the callers; it plays on all the same.
  auto pulse = [button] {
    return Tweens::NewSequence()
        ->Append(Tweens::Scale(button, 0.8f, 0.125f)->SetEase(Ease::Linear))
        ->Append(Tweens::Scale(button, 1.0f, 0.125f)->SetEase(Ease::Linear));
  };

  pulse();
  Step(0.125f);
  EXPECT_NEAR(button->localScale().x, 0.8f, 1e-5f);
  // Halfway from 0.8 to 1 is 0.9. Had the second tween read its start when it was made, the scale
  // would run from 1 to 1.
  Step(0.0625f);
  EXPECT_NEAR(button->localScale().x, 0.9f, 1e-5f);
  Step(0.0625f);
  EXPECT_NEAR(button->localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(Tweens::Count(), 0);

  // Within one frame the first item ends before the second reads where it stands.
  pulse();
  // 0.1875 s covers the whole first tween and half of the second, so the second must start from
  // 0.8 inside this one frame.
  Step(0.1875f);
  EXPECT_NEAR(button->localScale().x, 0.9f, 1e-5f);
}

TEST_F(TweenSequenceTest, LoopsRestartOrPlayBackAndForth) {
  struct Case {
    LoopType type;
    float scaleAt5;  // scale after 5 frames of 1/16 s
    float finalScale;
    std::vector<std::string> callbacks;
  };
  // Five frames are 0.3125 s, 0.0625 s into the second pass. Restart is then halfway down from 1
  // to 0.8, and Yoyo is halfway back through the second tween, which is also 0.9. Played
  // backwards, Yoyo meets "start" again at the very end, while "end" at the turning point is told
  // once.
  const Case cases[] = {
      {LoopType::Restart, 0.9f, 1.0f, {"start", "end", "start", "end"}},
      {LoopType::Yoyo, 0.9f, 1.0f, {"start", "end", "start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A new object per round, so the scale starts from 1 again.
    Transform* button = GameObject::Create("button")->transform();
    std::vector<std::string> callbacks;
    auto sequence = Tweens::NewSequence()
                        ->AppendCallback([&] { callbacks.push_back("start"); })
                        ->Append(Tweens::Scale(button, 0.8f, 0.125f)->SetEase(Ease::Linear))
                        ->Append(Tweens::Scale(button, 1.0f, 0.125f)->SetEase(Ease::Linear))
                        ->AppendCallback([&] { callbacks.push_back("end"); });
    sequence->SetLoops(2, c.type);
    Steps(5, 0.0625f);
    EXPECT_NEAR(button->localScale().x, c.scaleAt5, 1e-5f);
    Step(0.0625f);
    EXPECT_NEAR(button->localScale().x, 0.8f, 1e-5f);
    Steps(2, 0.0625f);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_NEAR(button->localScale().x, c.finalScale, 1e-5f);
    EXPECT_EQ(callbacks, c.callbacks);
  }
}

TEST_F(TweenSequenceTest, KillingAnItemsTargetKillsTheSequence) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Time::Reset();
    log_.clear();
    Transform* button = GameObject::Create("button")->transform();
    float value = 0;
    auto sequence = Tweens::NewSequence()
                        ->Append(Tweens::Scale(button, 0.5f, 0.25f)->OnComplete(Logger("shrunk")))
                        ->AppendCallback(Logger("callback"))
                        ->Append(Value(value, 1, 0.25f, "value"));
    sequence->OnComplete(Logger("sequence"))->OnKill(Logger("killed"));
    Step(0.125f);
    EXPECT_TRUE(Tweens::IsTweening(button));

    // The sequence counts as one kill, whatever the number of its items, although the target
    // belongs to an item.
    EXPECT_EQ(Tweens::KillAll(button, complete), 1);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(Tweens::IsTweening(button));
    Step(0.5f);
    // Completing plays the rest of the timeline on the spot: the callbacks run in timeline order,
    // all stamped 0.125, then the sequence's own completion and its kill. Without completing, only
    // the kill is told and the values stay where they were.
    if (complete) {
      EXPECT_EQ(log_,
                (std::vector<std::string>{At("shrunk", 0.125f), At("callback", 0.125f), At("value", 0.125f),
                                          At("sequence", 0.125f), At("killed", 0.125f)}));
      EXPECT_NEAR(button->localScale().x, 0.5f, 1e-5f);
      EXPECT_EQ(value, 1.0f);
    } else {
      EXPECT_EQ(log_, (std::vector<std::string>{At("killed", 0.125f)}));
      EXPECT_GT(button->localScale().x, 0.5f);
      EXPECT_EQ(value, 0.0f);
    }
  }
}

TEST_F(TweenSequenceTest, ASequenceDiesWhenAnItemsObjectIsDestroyed) {
  GameObject* go = GameObject::Create("medal");
  float value = 0;
  // The object belongs to the second item, which has not begun when the object is destroyed at
  // 0.125 s. The sequence still dies as a whole.
  auto sequence = Tweens::NewSequence()
                      ->Append(Value(value, 1, 0.25f))
                      ->Append(Tweens::Scale(go->transform(), 0.0f, 0.25f));
  sequence->OnComplete(Logger("sequence"))->OnKill(Logger("killed"));
  Step(0.125f);
  GameObject::Destroy(go);
  Step(0.125f);
  EXPECT_FALSE(sequence->IsActive());
  EXPECT_EQ(log_, (std::vector<std::string>{At("killed", 0.25f)}));
  // The value stays at its halfway mark of 0.5: the frame that ends the sequence does not advance
  // the first item.
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenSequenceTest, OnlyFreshTweensGoIntoASequenceThatHasNotStarted) {
  CapturingLogSink errors;
  float running = 0;
  float fresh = 0;
  auto alone = Value(running, 1, 1);
  // Starts `alone`, which from here on is no longer fresh.
  Step(0.25f);

  auto sequence = Tweens::NewSequence();
  auto item = Value(fresh, 1, 0.5f);
  // Two of the three are refused, the running tween and the second `item`, each with a logged
  // error. One item of 0.5 s remains, as the duration shows.
  sequence->Append(alone)->Append(item)->Append(item);
  EXPECT_EQ(errors.Count("Sequence:"), 2);
  EXPECT_EQ(sequence->Duration(false), 0.5f);
  Step(0.25f);
  EXPECT_NEAR(running, 0.5f, 1e-5f);  // still playing on its own
  EXPECT_NEAR(fresh, 0.5f, 1e-5f);

  float late = 0;
  auto lateItem = Value(late, 1, 0.5f);
  // The sequence has started by now, so it refuses the newcomer. That tween stays on its own and
  // reaches 0.25 / 0.5 = 0.5 in the next frame.
  sequence->Append(lateItem);
  EXPECT_EQ(errors.Count("Sequence:"), 3);
  EXPECT_EQ(sequence->Duration(false), 0.5f);
  Step(0.25f);
  EXPECT_NEAR(late, 0.5f, 1e-5f);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenSequenceTest, TheSequenceEaseBendsItsTimelineAndItemDelaysCount) {
  float value = 0;
  auto sequence = Tweens::NewSequence()->Append(Value(value, 1, 0.5f)->SetDelay(0.5f));
  // The ease maps the sequence's own time: after 0.5 s the timeline is at 0.5^2 = 0.25, after 0.75
  // s at 0.5625. That is 0.0625 s past the item's delay, so the value is 0.125.
  sequence->SetEase(Ease::InQuad);
  EXPECT_EQ(sequence->Duration(false), 1.0f);
  Step(0.5f);
  EXPECT_EQ(value, 0.0f);  // timeline at 0.25: still in the item's delay
  Step(0.25f);
  EXPECT_NEAR(value, (0.5625f - 0.5f) / 0.5f, 1e-5f);  // timeline at 0.75^2
  Step(0.25f);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenSequenceTest, NestedSequencesKeepTheirOwnTimeline) {
  float x = 0, y = 0;
  auto inner = Tweens::NewSequence()
                   ->Append(Value(x, 1, 0.25f))
                   ->AppendCallback(Logger("inner middle"))
                   ->Append(Value(y, 1, 0.25f));
  auto outer = Tweens::NewSequence()->AppendInterval(0.25f)->Append(inner);
  EXPECT_EQ(outer->Duration(false), 0.75f);
  // Only the outer sequence is counted; the inner one and the value tweens now belong to it.
  EXPECT_EQ(Tweens::Count(), 1);
  Step(0.25f);
  EXPECT_EQ(x, 0.0f);
  // The outer timeline is at 0.5 and the inner at 0.25, exactly where x ends, the callback stands
  // and y begins.
  Step(0.25f);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(log_, (std::vector<std::string>{At("inner middle", 0.5f)}));
  Step(0.125f);
  EXPECT_NEAR(y, 0.5f, 1e-5f);
  Step(0.125f);
  EXPECT_FALSE(outer->IsActive());
  EXPECT_FALSE(inner->IsActive());
}

TEST_F(TweenSequenceTest, CompletingFromAnItemsCallbackFinishesEverythingOnce) {
  float a = 0, b = 0;
  // Declared before the callback that refers to it, since the first item calls Complete on the
  // very sequence that is stepping it.
  SequencePtr sequence = Tweens::NewSequence();
  sequence->Append(Value(a, 1, 0.25f)->OnComplete([&] { sequence->Complete(); }))
      ->AppendCallback(Logger("callback"))
      ->Append(Value(b, 1, 0.25f, "B"));
  sequence->OnComplete(Logger("sequence"))->OnKill(Logger("killed"));
  // B would end at 0.5 s, but the completion asked for at 0.25 s brings it forward. The item that
  // asked must not be completed a second time, or the call would repeat.
  Step(0.25f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(sequence->IsActive());
  EXPECT_EQ(log_, (std::vector<std::string>{At("callback", 0.25f), At("B", 0.25f), At("sequence", 0.25f),
                                            At("killed", 0.25f)}));
}

}  // namespace
}  // namespace engine
