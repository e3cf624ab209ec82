#include "actors/items/LadderLineProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"

namespace rw {

RW_REGISTER_COMPONENT(LadderLineProxy);

float LadderLineProxy::PlaceBetweenEnds() {
  const engine::Vector3 from = startPoint.get()->position();
  const engine::Vector3 to = finishPoint.get()->position();
  transform()->SetPosition(from);
  if ((to - from).sqrMagnitude() > 0) transform()->LookAt(to);
  return (to - from).magnitude();
}

void LadderLineProxy::SetLine(engine::Transform* start, engine::Transform* finish) {
  startPoint = start;
  finishPoint = finish;
  canUpdateScale = false;
  engine::Tweens::KillAll(transform());
  if (start == nullptr || finish == nullptr) return;
  const float length = PlaceBetweenEnds();
  engine::Tweens::Scale(transform(), engine::Vector3{1, 1, length}, STRETCH_DURATION)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this] { canUpdateScale = true; });
}

void LadderLineProxy::Update() {
  if (startPoint.get() == nullptr || finishPoint.get() == nullptr) return;
  const float length = PlaceBetweenEnds();
  if (canUpdateScale) transform()->SetLocalScale({1, 1, length});
}

void LadderLineProxy::Recycle() {
  engine::Tweens::KillAll(transform());
  canUpdateScale = false;
  startPoint = nullptr;
  finishPoint = nullptr;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

}  // namespace rw
