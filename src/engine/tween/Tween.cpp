/*
 * Runs a tween's clock: a position in seconds becomes a loop number and a fraction, the subclass
 * shows it through Apply, and callbacks follow. A tween on its own is stepped by AdvanceNow, one
 * in a sequence by GotoInSequence, and Complete jumps to the end. Start comes before the first
 * Goto, because Apply builds on the start values. Ending clears active_ first, and Release lets go
 * of callbacks and resources once busy_ is back to zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Tween::LogFailure(const char* step, const char* what) {
  Log::Exception(std::string("Tween.") + step + ": " + what);
}

Tween::Tween(float duration, Ease ease) : duration_(std::max(duration, 0.0f)), ease_(ease) {}

Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  if (nested_ && loops_ < 0) loops_ = 1;
  loopType_ = type;
  return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return shared_from_this();
}

// Also undoes an earlier tie to a scene object, so the tween no longer dies with it.
TweenPtr Tween::SetTarget(const void* target) {
  target_ = target;
  linkId_ = kUnlinked;
  return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
  BindTarget(target);
  return shared_from_this();
}

void Tween::BindTarget(const Object* target) {
  target_ = target;
  linkId_ = target ? target->GetInstanceID() : kDeadLink;
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  updates_ = static_cast<bool>(onUpdate_);
  return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return shared_from_this();
}

void Tween::Kill(bool complete) {
  if (!active_ || nested_) return;
  // Infinite loops have no end to go to, so such a tween is just stopped, even with `complete`.
  if (complete && loops_ >= 0) {
    Complete();
    return;
  }
  active_ = false;
  // active_ is already false, so a Kill from inside OnKill returns at once.
  Invoke(onKill_, "OnKill");
  Release();
}

void Tween::Complete() {
  if (!active_ || nested_ || loops_ < 0) return;
  try {
    CompleteNow();
  } catch (const std::exception& e) {
    LogFailure("Complete", e.what());
    Kill();
  } catch (...) {
    LogFailure("Complete", "unknown exception");
    Kill();
  }
}

void Tween::CompleteNow() {
  if (applying_) {
    // Asked from inside its own step (a sequence's child callback): finished when the step returns.
    completeRequested_ = true;
    return;
  }
  BusyScope busy(*this);
  if (!TargetsAlive()) {
    Kill();
    return;
  }
  // Completing during the delay still has to read the start values first.
  if (!started_) Start();
  Goto(TotalDuration(), true);
  if (active_) Finish();
}

void Tween::Pause() {
  if (!nested_) playing_ = false;
}

void Tween::Play() {
  if (!nested_) playing_ = true;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(position_);
  // fmod would give 0 here: at position 6 with loops of 2 seconds, the loop just finished is
  // reported as 2.
  if (atEnd_) return duration_;
  return duration_ > 0 ? static_cast<float>(std::fmod(position_, static_cast<double>(duration_))) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  return static_cast<float>(TotalDuration());
}

bool Tween::Matches(const void* target) const { return target != nullptr && target_ == target; }

// A child can still be active while the release of its killed sequence is put off, so the parents
// are asked too.
bool Tween::Live() const { return active_ && (!parent_ || parent_->Live()); }

void Tween::Invoke(const std::function<void()>& callback, const char* name) {
  if (!callback) return;
  BusyScope busy(*this);
  try {
    callback();
  } catch (const std::exception& e) {
    LogFailure(name, e.what());
  } catch (...) {
    LogFailure(name, "unknown exception");
  }
}

// With three loops of 2 seconds, position 2.5 gives loop 1 and fraction 0.25, which Yoyo turns
// into 0.75. Position 6 is the end and stays in loop 2 at fraction 1 instead of opening a loop 3
// at 0.
void Tween::Goto(double position, bool callbacks) {
  double total = TotalDuration();
  position = std::clamp(position, 0.0, total);
  bool end = loops_ >= 0 && position >= total;
  int loop = 0;
  float fraction = 1.0f;
  if (duration_ <= 0 || end) {
    loop = loops_ > 0 ? loops_ - 1 : 0;
  } else {
    double loops = position / duration_;
    if (loops < 1) {
      // Within the first loop the part played is the quotient itself.
      fraction = static_cast<float>(loops);
    } else {
      double whole = std::floor(loops);
      loop = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max())));
      fraction = static_cast<float>((position - whole * duration_) / duration_);
    }
  }
  position_ = position;
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;

  bool wasFiring = firing_;
  firing_ = callbacks;
  applying_ = true;
  Apply(Evaluate(ease_, fraction), loop);
  applying_ = false;
  firing_ = wasFiring;

  // Apply may have run a sequence callback that killed this tween or the sequence holding it.
  if (!Live()) return;
  if (callbacks && updates_) Invoke(onUpdate_, "OnUpdate");
  if (!end) {
    atEnd_ = false;
    return;
  }
  // Showing the end again while already there does not run OnComplete a second time.
  if (atEnd_) return;
  atEnd_ = true;
  if (callbacks && Live()) Invoke(onComplete_, "OnComplete");
}

void Tween::GotoInSequence(float local, bool callbacks) {
  double position = static_cast<double>(local) - delay_;
  if (position < 0) {
    if (started_) {
      Goto(0, callbacks);
      // A tween of zero duration counts position 0 as its end; clearing the flag lets it complete
      // again when played forward.
      atEnd_ = false;
    }
    return;
  }
  if (!started_) Start();
  Goto(position, callbacks);
}

void Tween::Rewind() {
  if (!started_) return;
  RewindValues();
  position_ = 0;
  atEnd_ = false;
}

float Tween::Span() const { return delay_ + duration_ * static_cast<float>(std::max(loops_, 1)); }

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration_) * loops_;
}

void Tween::Start() {
  started_ = true;
  Startup();
}

void Tween::Finish() {
  active_ = false;
  Invoke(onKill_, "OnKill");
  Release();
}

void Tween::Drop() {
  active_ = false;
  Release();
}

// Inside a step or callback this only leaves a note, and the last BusyScope to close calls it
// again. Otherwise a running std::function would be destroyed during its own call.
void Tween::Release() {
  if (busy_ > 0) {
    releasePending_ = true;
    return;
  }
  releasePending_ = false;
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
  updates_ = false;
  onKill_ = nullptr;
  ReleaseResources();
}

}  // namespace engine
