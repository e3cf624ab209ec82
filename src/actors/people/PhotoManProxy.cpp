/*
 * Takes a photographer through a visit to a tower: along the enter points, by a jump to the outer
 * point, through the middle to the view point, and after a timed stay back and out along the exit
 * points. The walks are chains of tweens in which each arrival starts the next leg. Update serves
 * the stay alone, and SetCountingView switches it on and off.
 */
#include "actors/people/PhotoManProxy.h"

#include <utility>

#include "actors/items/GainProxy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Transform;
using engine::Tweens;
using engine::Vector3;

void PhotoManProxy::Awake() {
  SetCountingView(false);
  anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (Transform* flash = transform()->Find("Man/right_hand/Camera/Camera")) {
    photoFX = flash->gameObject();
    flash->gameObject()->SetActive(false);
  }
}

void PhotoManProxy::SetRoot(Transform* enterRoot_, Transform* exitRoot_, Transform* outPoint_,
                            Transform* midPoint_, Transform* viewPoint_, int level_, int index_) {
  enterRoot = enterRoot_;
  exitRoot = exitRoot_;
  outPoint = outPoint_;
  midPoint = midPoint_;
  viewPoint = viewPoint_;
  level = level_;
  index = index_;
  moveFlag = 0;
  // The exit root needs a child because the way out snaps to its child 0. An enter root without
  // children is accepted: MoveEnter then goes straight on to the tower.
  if (enterRoot_ == nullptr || exitRoot_ == nullptr || exitRoot_->childCount() == 0 || outPoint_ == nullptr ||
      midPoint_ == nullptr || viewPoint_ == nullptr) {
    engine::Log::Error(engine::Format("PhotoManProxy: the scene lacks a point of tower level {0} place {1}",
                                      level_, index_));
    // MoveExit, which otherwise releases the place, will not run for this visit.
    Send::SendMsg(SendType::ReleaseUseTower, {level_, index_});
    Recycle();
    return;
  }
  MoveEnter();
}

void PhotoManProxy::Leg(const Transform* point, std::function<void()> arrived) {
  Transform* self = transform();
  const Vector3 target = point->position();
  Tweens::LookAt(self, target, TURN_SECONDS);
  // Keeps the pace equal on legs of different length: 6 units at a moveSpeed of 2 take 3 seconds.
  const float seconds = Vector3::Distance(self->position(), target) / moveSpeed;
  Tweens::Move(self, target, seconds)->SetEase(engine::Ease::Linear)->OnComplete(std::move(arrived));
}

void PhotoManProxy::SnapTo(const Transform* point) {
  transform()->SetPosition(point->position());
  transform()->SetEulerAngles(point->eulerAngles());
}

void PhotoManProxy::MoveEnter() {
  // Raised before use, so child 0 is skipped: with four enter points the legs go to children 1, 2
  // and 3.
  moveFlag += 1;
  if (moveFlag < enterRoot->childCount()) {
    Leg(enterRoot->GetChild(moveFlag), [this] { MoveEnter(); });
    return;
  }
  // MoveOut counts with the same field and needs it to start from 0.
  moveFlag = 0;
  MoveToLevel();
}

void PhotoManProxy::MoveToLevel() {
  Tweens::KillAll(transform());
  SnapTo(outPoint.get());
  Leg(midPoint.get(), [this] { Leg(viewPoint.get(), [this] { ArriveView(); }); });
}

void PhotoManProxy::ArriveView() {
  // The last leg left the figure facing along its path; this turns it to the view point's own
  // angles.
  Tweens::Rotate(transform(), viewPoint->eulerAngles(), TURN_SECONDS, engine::RotateMode::Fast);
  SetCountingView(true);
  SetPhoto(true);
}

void PhotoManProxy::Update() {
  const float dt = engine::Time::deltaTime;
  photoTimer += dt;
  if (photoTimer >= photoDuration) {
    photoTimer = 0;
    if (photoFX) photoFX->SetActive(true);
  }
  viewTimer += dt;
  if (viewTimer < viewDuration) return;
  viewTimer = 0;
  // Stops the stay's timer before the walk out, so it cannot start a second exit on the way.
  SetCountingView(false);
  MoveExit();
}

void PhotoManProxy::MoveExit() {
  const double gain = WorldMgr::Instance().GetPortGain();
  if (engine::GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false)) {
    text->transform()->SetPosition(transform()->position() + Vector3{0, GAIN_HEIGHT, 0});
    // A multiplier of 1 leaves the gain undivided and adds no multiplier to the text, while the
    // last argument lets the boost mark appear.
    if (auto* shown = text->GetComponent<GainProxy>()) shown->SetTextInner(gain, 1, 1, true);
  }
  SetPhoto(false);
  // Sent as the exit begins, before the figure has walked back to the outer point.
  Send::SendMsg(SendType::ReleaseUseTower, {level, index});
  Send::SendMsg(SendType::PortGainOnce);
  // Ends the turn begun in ArriveView if it is still running, before Leg starts another on the
  // same transform.
  Tweens::KillAll(transform());
  Leg(midPoint.get(), [this] {
    Leg(outPoint.get(), [this] {
      // The jump already covers child 0, so MoveOut begins with child 1.
      SnapTo(exitRoot->GetChild(0));
      MoveOut();
    });
  });
}

void PhotoManProxy::MoveOut() {
  moveFlag += 1;
  if (moveFlag < exitRoot->childCount()) {
    Leg(exitRoot->GetChild(moveFlag), [this] { MoveOut(); });
    return;
  }
  Recycle();
}

void PhotoManProxy::SetPhoto(bool on) {
  if (engine::Animator* animator = anim.get()) animator->SetBool("Photo", on);
}

void PhotoManProxy::SetCountingView(bool counting) {
  countingView = counting;
  // Both timers stand still during the walks, since they advance only in Update.
  SetUpdating(counting);
}

void PhotoManProxy::Recycle() {
  if (!gameObject()->activeSelf()) return;
  if (photoFX) photoFX->SetActive(false);
  SetPhoto(false);
  SetCountingView(false);
  viewTimer = 0;
  moveFlag = 0;
  // Without this, the arrival of a leg under way would go on moving an object that is already
  // pooled.
  Tweens::KillAll(transform());
  ObjectPool::Instance().Recycle(gameObject(), true);
}

RW_REGISTER_COMPONENT(PhotoManProxy);

}  // namespace rw
