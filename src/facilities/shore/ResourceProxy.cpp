/*
 * Runs a world resource through use and regrowth. Use shrinks a destroyable one and marks it used;
 * Update then counts the time and scales it back if it can regrow.
 */
#include "facilities/shore/ResourceProxy.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"

namespace rw {

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float kShrinkSeconds = 0.2f;
}  // namespace

void ResourceProxy::Recycle() {
  // A tween still running would overwrite the scale set on the next line.
  Tweens::KillAll(transform());
  transform()->SetLocalScale(Vector3::one());
  isSelected = false;
  isUsed = false;
  // A pooled area keeps its resources: a regrowth cut short must not shorten the next one.
  relifeTimer = 0;
  if (engine::GameObject* model = itemGO.get()) ObjectPool::Instance().Recycle(model, true);
  itemGO = nullptr;
}

void ResourceProxy::Use() {
  if (engine::GameObject* model = itemGO.get()) model->transform()->SetLocalEulerAngles(Vector3::zero());
  // A resource that cannot be destroyed keeps its size and stays unused, so it just loses its
  // selection.
  if (canDestroy) {
    isUsed = true;
    Tweens::Scale(transform(), 0.0f, kShrinkSeconds);
  }
  isSelected = false;
  if (type == BuildItemType::Wood && !canRelife) Send::SendMsg(SendType::AddUseTree);
}

// Reaches the used state at once, with no shrinking and no AddUseTree message.
void ResourceProxy::SetToUse() {
  isSelected = false;
  isUsed = true;
  Tweens::KillAll(transform());
  transform()->SetLocalScale(Vector3::zero());
}

void ResourceProxy::Update() {
  if (!canRelife || !isUsed) return;
  relifeTimer += engine::Time::deltaTime;
  if (relifeDuration <= relifeTimer) {
    relifeTimer = 0;
    // The resource counts as unused from the start of its 0.2 s growth, not from the end.
    isUsed = false;
    Tweens::Scale(transform(), 1.0f, kShrinkSeconds);
  }
}

// An absent field keeps its present value, and so does type when the name is not a known one.
void ResourceProxy::Deserialize(const nlohmann::json& fields) {
  if (auto found = fields.find("resourceType"); found != fields.end()) {
    type = EnumParse<BuildItemType>(found->get<std::string>()).value_or(type);
  }
  canRelife = fields.value("canRelife", canRelife);
  canDestroy = fields.value("canDestroy", canDestroy);
  relifeDuration = fields.value("relifeDuration", relifeDuration);
}

}  // namespace rw
