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

bool TweenManager::Running(const TweenPtr& tween) { return tween->IsActive() && !tween->nested_; }

void TweenManager::Sync() {
  Scene& scene = Scene::Current();
  if (FrameService::scene() == &scene) return;
  auto old = std::move(tweens_);
  tweens_.clear();
  for (auto& tween : old) tween->Drop();
  scene.AddFrameService(this);
}

void TweenManager::Add(TweenPtr tween) {
  Sync();
  tweens_.push_back(std::move(tween));
}

void TweenManager::RunFrame() {
  updating_ = true;
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenPtr tween = tweens_[i];  // keeps it alive while its callbacks run
    if (!Running(tween)) continue;
    tween->Advance(tween->unscaledTime() ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  updating_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  std::erase_if(tweens_, [](const TweenPtr& tween) { return !Running(tween); });
}

int TweenManager::KillAll(const void* target, bool complete) {
  Sync();
  if (!target) return 0;
  auto found = tweens_;
  int killed = 0;
  for (auto& tween : found) {
    if (!Running(tween) || !tween->Matches(target)) continue;
    ++killed;
    tween->Kill(complete);
  }
  if (!updating_) Sweep();
  return killed;
}

int TweenManager::KillAll() {
  Sync();
  auto found = tweens_;
  int killed = 0;
  for (auto& tween : found) {
    if (!Running(tween)) continue;
    ++killed;
    tween->Kill();
  }
  if (!updating_) Sweep();
  return killed;
}

int TweenManager::Count() {
  Sync();
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), Running));
}

bool TweenManager::IsTweening(const void* target) {
  Sync();
  return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& tween) {
           return Running(tween) && tween->Matches(target);
         });
}

}  // namespace engine
