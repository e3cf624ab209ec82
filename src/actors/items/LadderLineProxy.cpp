/*
 * Poses a cable by hanging it under the start, turning it to the finish and scaling its z axis to
 * the distance. SetLine places it and starts the stretch tween; Update keeps the turn right
 * meanwhile and takes over the length once canUpdateScale is set.
 */
#include "actors/items/LadderLineProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"

namespace rw {

RW_REGISTER_COMPONENT(LadderLineProxy);

namespace {

// Ends closer than this leave the cable turned as it was.
constexpr float kMinTurnSqrSpan = 1e-12f;

}  // namespace

void LadderLineProxy::PlaceBetweenEnds(engine::Vector3 span, engine::Quaternion startTurn) {
  engine::Transform* self = transform();
  // The limit is a squared length, so it stands for ends 1e-6 units apart, too close to give a
  // direction. LookRotation yields a world turn, which the inverse of the start's turn brings into
  // the parent's space.
  if (span.sqrMagnitude() > kMinTurnSqrSpan)
    self->SetLocalRotation(engine::Quaternion::Inverse(startTurn) * engine::Quaternion::LookRotation(span));
  // Left alone during the stretch, when the tween drives the scale.
  if (canUpdateScale) self->SetLocalScale({1, 1, span.magnitude()});
  placedSpan = span;
  placedTurn = startTurn;
  placed = true;
}

void LadderLineProxy::SetLine(engine::Transform* start, engine::Transform* finish) {
  startPoint = start;
  finishPoint = finish;
  canUpdateScale = false;
  placed = false;
  // A stretch left from an earlier hook-up would otherwise complete during the new one and set
  // canUpdateScale too early.
  engine::Tweens::KillAll(transform());
  if (start == nullptr || finish == nullptr) return;
  transform()->SetParent(start, false);
  transform()->SetLocalPosition(engine::Vector3::zero());
  const engine::Vector3 span = finish->position() - start->position();
  PlaceBetweenEnds(span, start->rotation());
  engine::Tweens::Scale(transform(), engine::Vector3{1, 1, span.magnitude()}, STRETCH_DURATION)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this] {
        canUpdateScale = true;
        // Forces a full placement on the next Update. The tween aimed at the distance measured at
        // the hook-up, and ends that moved during the stretch but stand still now would otherwise
        // keep that old length.
        placed = false;
      });
}

void LadderLineProxy::Update() {
  const engine::Transform* start = startPoint.get();
  const engine::Transform* finish = finishPoint.get();
  if (start == nullptr || finish == nullptr) return;
  const engine::Vector3 span = finish->position() - start->position();
  const engine::Quaternion startTurn = start->rotation();
  if (placed && span == placedSpan && startTurn == placedTurn) return;
  PlaceBetweenEnds(span, startTurn);
}

void LadderLineProxy::Recycle() {
  engine::Tweens::KillAll(transform());
  canUpdateScale = false;
  placed = false;
  startPoint = nullptr;
  finishPoint = nullptr;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

}  // namespace rw
