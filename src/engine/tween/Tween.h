#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// How a tween with several loops plays them: each from the start, back and forth, or each going
// on from where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// A timed change of something from its start value to an end value, made by `Tweens` and driven
// by the scene's tween manager. Handles are shared pointers; the manager keeps a tween alive until
// it completes or is killed, after which `IsActive()` is false and its callbacks are released.
//
// Timeline: a delay, then `Duration(false)` seconds per loop. The start value is read when the
// delay is over. On reaching its end the tween sets its final value, runs OnComplete, then OnKill,
// and leaves the manager. A tween whose target is a scene object or component dies with it.
//
// A tween placed in a sequence is played by the sequence: its own Kill, Complete, Pause and Play do
// nothing, its infinite loops count as one, and it ends with the sequence without OnKill.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenPtr SetEase(Ease ease);
  TweenPtr SetDelay(float seconds);
  // `count` loops (-1: without end; 0 counts as 1) played the way `type` says.
  TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
  // True: advanced by real frame time, whatever the time scale.
  TweenPtr SetUpdate(bool unscaledTime);
  // What `Tweens::KillAll(target)` and `Tweens::IsTweening(target)` find this tween by.
  TweenPtr SetTarget(const void* target);
  // The same, and the tween is killed once that scene object or component is destroyed.
  TweenPtr SetTarget(const Object* target);
  TweenPtr OnComplete(std::function<void()> callback);
  TweenPtr OnUpdate(std::function<void()> callback);
  TweenPtr OnKill(std::function<void()> callback);

  // Stops the tween where it is; with `complete`, sends it to its end first (see Complete).
  void Kill(bool complete = false);
  // Sends the tween to its end value at once, runs OnComplete and kills it. A tween with infinite
  // loops has no end: Complete leaves it alone.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  // Seconds played after the delay, over all loops or within the current one.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of all loops (infinity for infinite loops) or of one loop; the delay is not included.
  float Duration(bool includeLoops = true) const;

  const void* target() const { return target_; }
  bool unscaledTime() const { return unscaled_; }

 protected:
  Tween(float duration, Ease ease);

  // Reads the start values; called once, when the tween starts.
  virtual void Startup() {}
  // Shows the tween at `eased` (the eased fraction of the current loop) in loop number `loop`.
  virtual void Apply(float eased, int loop) = 0;
  // Shows the start again without callbacks, so that the tween can play once more.
  virtual void RewindValues() { Apply(0.0f, 0); }
  // The scene objects of the tweens it holds are alive; asked of a tween that holds others.
  virtual bool ItemsAlive() const { return true; }
  virtual bool Matches(const void* target) const;
  // Drops what the tween holds once it is over. Deferred while the tween is stepping or running a
  // callback, so nothing in use is destroyed.
  virtual void ReleaseResources() {}

  // Sets the target and ties the tween's life to it (see SetTarget), for use in constructors.
  void BindTarget(const Object* target);

  LoopType loopType() const { return loopType_; }
  // False while the tween is moved without callbacks (a sequence rewinding it).
  bool firing() const { return firing_; }
  // Active, and so is the sequence holding it.
  bool Live() const;
  // False once the scene object the tween was bound to, or one of those of the tweens it holds, is
  // gone.
  bool TargetsAlive() const {
    return (linkId_ == kUnlinked || Object::IsAlive(linkId_)) && (!holdsItems_ || ItemsAlive());
  }
  float loopDuration() const { return duration_; }
  void SetLoopDuration(float duration) { duration_ = duration; }

  // Runs a callback of this tween; an exception from it is logged and the tween goes on.
  void Invoke(const std::function<void()>& callback, const char* name);

 private:
  friend class Sequence;
  friend class TweenManager;

  // Keeps the tween's resources while it steps or runs callbacks.
  class BusyScope {
   public:
    explicit BusyScope(Tween& tween) : tween_(tween) { ++tween_.busy_; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    Tween& tween_;
  };

  // Plays `seconds` more of the timeline; the manager's per-frame step, inline (below) as every
  // frame of every tween takes it. A setter or getter that throws is logged and kills the tween.
  void Advance(float seconds);
  void AdvanceNow(float seconds);
  static void LogFailure(const char* step, const char* what);
  void CompleteNow();
  // Shows the tween at `position` seconds after its delay; with `callbacks`, runs OnUpdate and, on
  // arrival at the end, OnComplete.
  void Goto(double position, bool callbacks);
  // What Goto(position, true) does for a tween the manager plays (in no sequence, so it fires its
  // callbacks and is live while active) at a `position` short of the end of its first loop, where
  // `fraction` is position / duration, within 0..1: most frames of most tweens.
  void GotoWithinFirstLoop(double position, float fraction);
  // Shows a tween of a sequence at `local` seconds of its span (delay included).
  void GotoInSequence(float local, bool callbacks);
  void Rewind();
  // Seconds the tween takes in a sequence: its delay and all its loops.
  float Span() const;
  double TotalDuration() const;
  void Start();
  void Finish();
  // Ends the tween without any callback (the scene it ran in has gone).
  void Drop();
  void Release();

  // The id of the scene object the tween dies with: kUnlinked when none, kDeadLink when it was
  // bound to nothing (such a tween dies at its first step).
  static constexpr int64_t kUnlinked = 0;
  static constexpr int64_t kDeadLink = -1;

  // What the manager's per-frame step reads, together at the front of the tween: the callbacks and
  // the rest, used on a tween's first and last frames, lie behind them.
  double position_ = 0;
  float duration_;
  float delay_ = 0;
  float delayElapsed_ = 0;
  int busy_ = 0;
  int64_t linkId_ = kUnlinked;
  Ease ease_;
  LoopType loopType_ = LoopType::Restart;
  bool active_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool atEnd_ = false;
  bool nested_ = false;
  bool unscaled_ = false;
  bool firing_ = true;
  bool applying_ = false;
  bool completeRequested_ = false;
  bool releasePending_ = false;
  bool updates_ = false;     // holds an OnUpdate callback
  bool holdsItems_ = false;  // a sequence

  int loops_ = 1;
  const void* target_ = nullptr;
  Tween* parent_ = nullptr;  // the sequence playing this tween, while it holds it
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
  std::function<void()> onKill_;
};

inline Tween::BusyScope::~BusyScope() {
  if (--tween_.busy_ == 0 && tween_.releasePending_) tween_.Release();
}

inline void Tween::GotoWithinFirstLoop(double position, float fraction) {
  position_ = position;
  applying_ = true;
  Apply(EvaluateWithin(ease_, fraction), 0);
  applying_ = false;
  if (!active_) return;
  if (updates_) Invoke(onUpdate_, "OnUpdate");
  atEnd_ = false;
}

inline void Tween::Advance(float seconds) {
  try {
    AdvanceNow(seconds);
  } catch (const std::exception& e) {
    LogFailure("Update", e.what());
    Kill();
  } catch (...) {
    LogFailure("Update", "unknown exception");
    Kill();
  }
}

inline void Tween::AdvanceNow(float seconds) {
  if (!active_ || !playing_ || nested_) return;
  BusyScope busy(*this);
  if (!TargetsAlive()) {
    Kill();
    return;
  }
  if (delayElapsed_ < delay_) {
    delayElapsed_ += seconds;
    if (delayElapsed_ < delay_) return;
    seconds = delayElapsed_ - delay_;  // the part of the frame after the delay plays at once
    delayElapsed_ = delay_;
  }
  if (!started_) Start();
  const double position = position_ + seconds;
  const double loops = position / duration_;
  if (position >= 0 && loops < 1) {
    GotoWithinFirstLoop(position, static_cast<float>(loops));
  } else {
    Goto(position, true);
  }
  if (active_ && completeRequested_) {
    completeRequested_ = false;
    Goto(TotalDuration(), true);
  }
  if (active_ && atEnd_) Finish();
}

}  // namespace engine
