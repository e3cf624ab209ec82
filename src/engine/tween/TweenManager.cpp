/*
 * Keeps the list of tweens for the current scene and steps them each frame. Adding, killing and
 * querying call Sync first, so after a scene change the old tweens are dropped before the list is
 * used. During a walk ended tweens are only flagged, and Sweep takes them out, which keeps the
 * indices valid.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"

namespace engine {

TweenManager::~TweenManager() {
  for (auto& tween : tweens_) tween->Drop();
}

TweenManager& TweenManager::Instance() { return PlainSingletonStorage<TweenManager>::Get(); }

// A tween taken into a sequence counts as not running here, so Sweep drops it from the list and
// the sequence alone plays it.
bool TweenManager::Running(const Tween& tween) { return tween.IsActive() && !tween.nested_; }

void TweenManager::Sync() {
  Scene& scene = Scene::Current();
  if (FrameService::scene() == &scene) return;
  // The list is emptied before the Drop calls, so code that runs while callbacks are destroyed
  // does not meet the old tweens in it.
  auto old = std::move(tweens_);
  tweens_.clear();
  ended_ = false;
  for (auto& tween : old) tween->Drop();
  scene.AddFrameService(this);
}

void TweenManager::Add(TweenPtr tween) {
  Sync();
  tweens_.push_back(std::move(tween));
}

void TweenManager::RunFrame() {
  WalkScope walk(*this);
  // Tweens added by callbacks go behind `count` and wait for the next frame.
  const std::size_t count = tweens_.size();
  const float scaled = Time::deltaTime;
  const float unscaled = Time::unscaledDeltaTime;
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = tweens_[i].get();
    if (Running(*tween)) tween->Advance(tween->unscaledTime() ? unscaled : scaled);
    if (!Running(*tween)) ended_ = true;
  }
}

void TweenManager::Sweep() {
  ended_ = false;
  std::erase_if(tweens_, [](const TweenPtr& tween) { return !Running(*tween); });
}

// Kill may run callbacks that add tweens. Those land behind `count` and survive this call. The raw
// pointer holds even if the vector grows, as only the shared pointers move.
template <class Pick>
int TweenManager::KillWhere(Pick pick, bool complete) {
  WalkScope walk(*this);
  const std::size_t count = tweens_.size();
  int killed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = tweens_[i].get();
    if (!Running(*tween) || !pick(*tween)) continue;
    ++killed;
    tween->Kill(complete);
    ended_ = true;
  }
  return killed;
}

int TweenManager::KillAll(const void* target, bool complete) {
  Sync();
  if (!target) return 0;
  return KillWhere([target](const Tween& tween) { return tween.Matches(target); }, complete);
}

int TweenManager::KillAll() {
  Sync();
  return KillWhere([](const Tween&) { return true; }, false);
}

int TweenManager::Count() {
  Sync();
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& tween) { return Running(*tween); }));
}

bool TweenManager::IsTweening(const void* target) {
  Sync();
  return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& tween) {
           return Running(*tween) && tween->Matches(target);
         });
}

}  // namespace engine
