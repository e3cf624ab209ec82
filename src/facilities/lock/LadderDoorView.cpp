/*
 * Swings one gate with tweens and lets the completion of each swing drive the lane on. SetData
 * finds the parts and sorts the leaves' shadows into runs, RefreshRank picks the model in view and
 * hands the shadow's place on, and RefreshShadowHeight then moves just the lead of each run. The
 * tween callbacks hold this view, so Clear has to stop them before the gate goes back to the pool
 * and the view is dropped.
 */
#include "facilities/lock/LadderDoorView.h"

#include <cstddef>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Ease;
using engine::ParticleSystem;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float kFallScaleTime = 0.3f;
constexpr float kFallEndHeight = -1.65f;
constexpr float kFallRestHeight = 0.1f;
constexpr float kClearTime = 1;
// The gate effect settles at the drained chamber's level; a later gate's starts one drop lower.
constexpr float kFXHeight = -1.75f;
constexpr float kFXStartHeight = -3.5f;

// Exactly one child is shown. A rank beyond the last child hides them all.
void ShowVariant(Transform* group, int rank) {
  for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->gameObject()->SetActive(i == rank);
}

ParticleSystem* EffectOf(Transform* t) {
  return t != nullptr ? t->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

// Siblings with the same local pose: their world poses are worked out alike.
bool LieAlike(const Transform& a, const Transform& b) {
  return a.parent() == b.parent() && a.localPosition() == b.localPosition() &&
         a.localRotation() == b.localRotation() && a.localScale() == b.localScale();
}

void SetY(Transform* t, float y) { t->SetLocalPosition({t->localPosition().x, y, t->localPosition().z}); }

}  // namespace

void LadderDoorView::SetData(engine::GameObject* itemGO_, LadderItemView* ladderItemView_, int rank,
                             bool isFirst) {
  itemGO = itemGO_;
  ladderItemView = ladderItemView_;
  // The first gate has no chamber before it whose level would move its shadows.
  isShadowFixed = isFirst;
  Transform* root = itemGO_->transform();
  doorModelRoot = root->Find("Door/Model");
  leftDoor = root->Find("Door/Model/DoorLeft");
  rightDoor = root->Find("Door/Model/DoorRight");
  doorFXTrans = root->Find("Steam_D_3");
  doorFX = EffectOf(doorFXTrans.get());
  fallModel = root->Find("Fall_Door");
  fallFX = EffectOf(root->Find("Fall_Door/Steam_U_3"));
  // Rebuilt from the pooled object's present poses, which is why Clear puts each shadow back to
  // rest: a displaced one would be grouped wrongly here and its wrong place kept as the rest
  // position.
  shadowRuns.clear();
  for (Transform* leaf : {leftDoor.get(), rightDoor.get()}) {
    if (leaf == nullptr) continue;
    // Starting over for each leaf forces a new run, so shadows of the left and right leaf never
    // share one.
    const Transform* previous = nullptr;
    for (int i = 0; i < leaf->childCount(); ++i) {
      Transform* variant = leaf->GetChild(i);
      if (variant->childCount() == 0) continue;
      Transform* shadow = variant->GetChild(0);
      // Each shadow is compared with the one just before it. If variants 0 and 1 lie alike and 2
      // differs, the leaf gets the runs {0, 1} and {2}.
      const bool like = previous != nullptr && previous->localPosition() == shadow->localPosition() &&
                        LieAlike(*previous->parent(), *variant);
      if (!like) shadowRuns.emplace_back();
      // The child index is kept because variants without a shadow are skipped, so a position in
      // the run need not match the rank.
      shadowRuns.back().shadows.push_back({engine::Ref<Transform>(shadow), shadow->localPosition(), i});
      previous = shadow;
    }
  }
  for (ShadowRun& run : shadowRuns) run.lead = run.shadows.front().transform;
  if (Transform* fx = doorFXTrans.get()) fx->gameObject()->SetActive(false);
  StopFX();
  if (Transform* fall = fallModel.get()) fall->gameObject()->SetActive(false);
  // Comes last, as it needs the runs and their leads.
  RefreshRank(rank);
}

void LadderDoorView::StopFX() {
  if (ParticleSystem* fx = doorFX.get()) fx->Stop();
  if (ParticleSystem* fx = fallFX.get()) fx->Stop();
}

void LadderDoorView::RefreshRank(int rank) {
  Transform* root = doorModelRoot.get();
  if (root == nullptr) return;
  for (int i = 0; i < root->childCount(); ++i) ShowVariant(root->GetChild(i), rank);
  // In a run of variants 0 and 1, rank 1 makes shadow 1 the lead and gives it the place shadow 0
  // had on the water. At rank 2 no member is in view and the lead falls back to the first.
  for (ShadowRun& run : shadowRuns) {
    std::size_t lead = 0;
    while (lead < run.shadows.size() && run.shadows[lead].variant != rank) ++lead;
    if (lead == run.shadows.size()) lead = 0;
    Transform* from = run.lead.get();
    Transform* to = run.shadows[lead].transform.get();
    if (to == from) continue;
    if (from != nullptr && to != nullptr) to->SetLocalPosition(from->localPosition());
    run.lead = run.shadows[lead].transform;
  }
}

// LadderItemView uses three forms: the first gate (moveWater, isFirst) lets water fall with its
// effect at the final height, an inner gate also moves that effect during the fill, and the exit
// gate swings without falling water. An inner gate's moveTime is the fill time, so gate and water
// finish together.
void LadderDoorView::OpenDoor(bool moveWater, bool isFirst, float moveTime) {
  Transform* fx = doorFXTrans.get();
  if (fx != nullptr) fx->gameObject()->SetActive(true);
  if (ParticleSystem* p = doorFX.get()) p->Play();
  if (ParticleSystem* p = fallFX.get()) p->Play();
  if (moveWater) {
    if (fx != nullptr) {
      // Running tweens are stopped first, or an older one would pull against the new start height.
      Tweens::KillAll(fx);
      if (isFirst) {
        SetY(fx, kFXHeight);
      } else {
        // Starts at -3.5 and reaches -1.75 just as the leaves are fully open.
        SetY(fx, kFXStartHeight);
        Tweens::LocalMoveY(fx, kFXHeight, moveTime)->SetEase(Ease::Linear);
      }
    }
    if (Transform* fall = fallModel.get()) {
      Tweens::KillAll(fall);
      fall->gameObject()->SetActive(true);
      fall->SetLocalScale(Vector3::zero());
      Tweens::Scale(fall, 1, kFallScaleTime);
      // Falls from wherever it rests, 0.1 after CloseDoor or 0 after Clear, and is hidden on
      // arrival.
      Tweens::LocalMoveY(fall, kFallEndHeight, moveTime)->SetEase(Ease::Linear)->OnComplete([this] {
        if (Transform* done = fallModel.get()) done->gameObject()->SetActive(false);
      });
    }
  }
  Transform* left = leftDoor.get();
  Transform* right = rightDoor.get();
  // The report hangs on the swing, so a gate lacking a leaf gives no OpenDoorFinish.
  if (left == nullptr || right == nullptr) return;
  Tweens::KillAll(left);
  Tweens::KillAll(right);
  // One tween turns both leaves, so the lane hears of the opening once and not once per leaf.
  Tweens::LocalRotate(left, {0, -OPEN_ANGLE, 0}, right, {0, OPEN_ANGLE, 0}, moveTime)
      ->SetEase(Ease::Linear)
      ->OnComplete([this] {
        StopFX();
        ladderItemView->OpenDoorFinish();
      });
}

void LadderDoorView::CloseDoor(bool isLast) {
  if (Transform* fall = fallModel.get()) {
    Tweens::KillAll(fall);
    SetY(fall, kFallRestHeight);
  }
  Transform* left = leftDoor.get();
  Transform* right = rightDoor.get();
  if (left == nullptr || right == nullptr) return;
  Tweens::KillAll(left);
  Tweens::KillAll(right);
  // The fill waits until the leaves are shut. Behind the exit gate there is no chamber to fill, so
  // isLast ends the chain here.
  Tweens::LocalRotate(left, Vector3::zero(), right, Vector3::zero(), CLOSE_TIME)->OnComplete([this, isLast] {
    if (!isLast) ladderItemView->PullWater();
  });
}

void LadderDoorView::RefreshShadowHeight(float waterY) {
  if (isShadowFixed) return;
  for (const ShadowRun& run : shadowRuns) {
    Transform* shadow = run.lead.get();
    if (shadow == nullptr) continue;
    // Through its variant's pose, as the shadow's own world position would be worked out from it.
    const Transform* variant = shadow->parent();
    // World x and z are kept and the height alone is replaced: with water at -1.7 the shadow goes
    // to -1.65. The way back through the variant turns this into a local position, whatever the
    // swing of the leaf.
    const Vector3 at = variant->TransformPoint(shadow->localPosition());
    shadow->SetLocalPosition(variant->InverseTransformPoint({at.x, waterY + SHADOW_HEIGHT_OFFSET, at.z}));
  }
}

void LadderDoorView::Clear() {
  engine::GameObject* go = itemGO.get();
  // A second Clear ends here, because the first one drops itemGO.
  if (go == nullptr) return;
  Transform* fx = doorFXTrans.get();
  if (fx != nullptr) fx->gameObject()->SetActive(false);
  StopFX();
  Transform* fall = fallModel.get();
  if (fall != nullptr) fall->gameObject()->SetActive(false);
  if (fall != nullptr) Tweens::KillAll(fall);
  if (fx != nullptr) Tweens::KillAll(fx);
  for (Transform* leaf : {leftDoor.get(), rightDoor.get()}) {
    if (leaf == nullptr) continue;
    // Cuts off a swing still under way, whose completion would call a lane that is being torn
    // down.
    Tweens::KillAll(leaf);
    Tweens::LocalRotate(leaf, Vector3::zero(), kClearTime);
  }
  if (fall != nullptr) fall->SetLocalPosition(Vector3::zero());
  // Resets the whole run, not just the lead, since a shadow that led at an earlier rank keeps the
  // place it had then.
  for (const ShadowRun& run : shadowRuns) {
    for (const Shadow& entry : run.shadows) {
      if (Transform* shadow = entry.transform.get()) shadow->SetLocalPosition(entry.restPosition);
    }
  }
  ladderItemView = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
