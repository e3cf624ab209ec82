/*
 * Runs one trailer car along its stretch of the shared spline by steering a SplineFollower.
 * InitFollower sets the stretch and leaves the car waiting at its start. SetLine hooks up a cable
 * and sends the car forward at the lane's drag speed, and BackToStart sends it back at a fixed
 * speed. At either end the follower's callbacks stop it until the next of these calls. Clear
 * undoes the binding, after which SetData is needed again.
 */
#include "facilities/lock/LadderTrailerItemView.h"

#include "actors/items/LadderLineProxy.h"
#include "engine/scene/Transform.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::FollowDirection;
using engine::SplineFollower;
using engine::Transform;

namespace {

constexpr int kLastCar = 2;

}  // namespace

void LadderTrailerItemView::SetData(engine::GameObject* itemGO_, int index_, engine::SplinePath* spLine_,
                                    LadderItemView* ladderItemView_) {
  itemGO = itemGO_;
  index = index_;
  spLine = spLine_;
  ladderItemView = ladderItemView_;
  Transform* root = itemGO_->transform();
  modelRoot = root->Find("Model");
  linePoint = root->Find("Cable Points");
  spFollower = itemGO_->GetComponent<SplineFollower>();
  normalSpeed = ladderItemView_->GetDragSpeed();
  InitFollower();
}

void LadderTrailerItemView::InitFollower() {
  SplineFollower* follower = spFollower.get();
  engine::SplinePath* path = spLine.get();
  if (follower == nullptr || path == nullptr) return;
  // The follower stays disabled until its path, clip range and handlers are all in place.
  follower->SetEnabled(false);
  follower->SetFollow(false);
  follower->direction = FollowDirection::Forward;
  // The rebuild comes before the length is read, so the clip range fits the rebuilt spline.
  path->Rebuild();
  follower->SetSpline(path);
  follower->followSpeed = normalSpeed;
  const float length = path->spline().length();
  // On a spline of length 10, car 0 runs from 0 to 8.2, car 1 from 0.9 to 9.1 and car 2 from 1.8
  // to 10. Each covers 8.2, so cars at equal speed keep their gap from start to stop. An index
  // above 2 would put the end past the spline.
  follower->SetClipRange(index * GAP, length - (kLastCar - index) * GAP);
  ResetFollowerToClipStart();
  follower->onBeginningReached = [this] { OnBeginningReached(); };
  follower->onEndReached = [this] { OnEndReached(); };
  follower->SetEnabled(true);
}

void LadderTrailerItemView::ResetFollowerToClipStart() {
  if (SplineFollower* follower = spFollower.get()) {
    follower->direction = FollowDirection::Forward;
    follower->Restart();
  }
}

void LadderTrailerItemView::SetEnable(bool enable) {
  if (Transform* model = modelRoot.get()) model->gameObject()->SetActive(enable);
  if (Transform* point = linePoint.get()) point->gameObject()->SetActive(enable);
}

void LadderTrailerItemView::RefreshModel(int model) {
  Transform* root = modelRoot.get();
  if (root == nullptr) return;
  for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(i == model);
}

void LadderTrailerItemView::SetLine(Transform* finishPoint) {
  Transform* start = linePoint.get();
  if (start == nullptr) return;
  // Hooking again first gives back the old cable, so a car holds at most one.
  ClearLine();
  if (engine::GameObject* cable = ObjectPool::Instance().Get("Item", "Cable", start, false)) {
    cable->transform()->SetLocalScale(engine::Vector3::one());
    lineProxy = cable->GetComponent<LadderLineProxy>();
    if (LadderLineProxy* line = lineProxy.get()) line->SetLine(start, finishPoint);
  }
  SplineFollower* follower = spFollower.get();
  if (follower == nullptr) return;
  // The last run may have been a return, which left the direction backward and the speed at
  // BACK_SPEED; both are set anew before the car moves.
  follower->direction = FollowDirection::Forward;
  RefreshDragSpeed();
  follower->SetFollow(true);
}

// Valid only between SetData and Clear, while ladderItemView is set.
void LadderTrailerItemView::RefreshDragSpeed() {
  normalSpeed = ladderItemView->GetDragSpeed();
  ApplySpeed();
}

void LadderTrailerItemView::EnableSlow(bool enable) {
  isSlow = enable;
  ApplySpeed();
}

void LadderTrailerItemView::ApplySpeed() {
  // The slow speed is derived from normalSpeed, which stays untouched: a drag speed of 2 gives 0.2
  // while slow, and 2 again afterwards.
  if (SplineFollower* follower = spFollower.get())
    follower->followSpeed = isSlow ? SLOW_MUL * normalSpeed : normalSpeed;
}

void LadderTrailerItemView::ClearLine() {
  if (LadderLineProxy* line = lineProxy.get()) line->Recycle();
  lineProxy = nullptr;
}

void LadderTrailerItemView::BackToStart() {
  // This has to precede the speed below, because EnableSlow writes the drag speed into the
  // follower.
  EnableSlow(false);
  SplineFollower* follower = spFollower.get();
  if (follower == nullptr) return;
  follower->direction = FollowDirection::Backward;
  follower->followSpeed = BACK_SPEED;
  follower->SetFollow(true);
}

void LadderTrailerItemView::OnBeginningReached() {
  if (SplineFollower* follower = spFollower.get()) follower->SetFollow(false);
}

void LadderTrailerItemView::OnEndReached() {
  if (SplineFollower* follower = spFollower.get()) follower->SetFollow(false);
}

void LadderTrailerItemView::Clear() {
  if (SplineFollower* follower = spFollower.get()) {
    follower->SetFollow(false);
    // The handlers capture this, so they are dropped before the restart and before the car can be
    // destroyed.
    follower->onBeginningReached = nullptr;
    follower->onEndReached = nullptr;
    ResetFollowerToClipStart();
    follower->SetEnabled(false);
  }
  isSlow = false;
  ClearLine();
  ladderItemView = nullptr;
  // The car's object is a child of the trailer's, which LadderTrailerView::Clear recycles as a
  // whole.
  itemGO = nullptr;
}

}  // namespace rw
