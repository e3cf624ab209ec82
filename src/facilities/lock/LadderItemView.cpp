/*
 * Builds a lock lane from pooled pieces and runs the boats' passage through it. info->stepIndex is
 * the shared position: the first gate opens at 0, a closed gate starts the fill in PullWater,
 * which moves the index on and opens the next gate, and after the last chamber PullFinish opens
 * the exit gate. Gates report their movements back here, and the lane informs its boats by
 * messages carrying its index. Letting a boat out resets the index and asks for a successor.
 * SetData comes first; Clear undoes it.
 */
#include "facilities/lock/LadderItemView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/boats/LadderBoatProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "world/DamItemInfo.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

namespace {

// Building-site stages advance every fifth of the construction.
constexpr float kBuildStageRate = 0.2f;
constexpr int kLastBuildStage = 4;

void SetShown(const engine::Ref<Transform>& part, bool shown) {
  if (Transform* t = part.get()) t->gameObject()->SetActive(shown);
}

bool IsShown(const engine::Ref<Transform>& part) {
  const Transform* t = part.get();
  return t != nullptr && t->gameObject()->activeSelf();
}

// Placed by world position and rotation, because the piece hangs under another parent than the
// point that marks its place.
GameObject* Take(const char* name, Transform* parent, const Transform* point) {
  GameObject* piece = ObjectPool::Instance().Get(LadderItemView::FOLDER, name, parent, false);
  if (piece == nullptr) return nullptr;
  piece->transform()->SetPosition(point->position());
  piece->transform()->SetRotation(point->rotation());
  return piece;
}

}  // namespace

void LadderItemView::SetData(GameObject* itemGO_, DamItemInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  unlockGO = root->Find("Unlock");
  buildRoot = root->Find("BuildRoot");
  resourceRoot = root->Find("ResourceRoot");
  linePoint = root->Find("LinePoint");
  enterPoint = root->Find("EnterPoint");
  outPoint = root->Find("OutPoint");
  viewPoint = root->Find("ViewPoint");
  buildFinishGO = root->Find("Model");
  landGO = root->Find("Model/land");
  buildPeople = root->Find("Scaffold_L1");
  upgradeFX = root->Find("Unlock/UpgradeL2");
  trailerPointRoot = root->Find("Unlock/TrailerPointRoot");
  trailerRoot = root->Find("Unlock/Trailer");
  trailerLineRoot = root->Find("Unlock/TrailerLineRoot");
  trackPointRoot = root->Find("Unlock/TrackPointRoot");
  trackRoot = root->Find("Unlock/TrackRoot");
  doorPointRoot = root->Find("Unlock/DoorPointRoot");
  doorRoot = root->Find("Unlock/DoorRoot");
  stepPointRoot = root->Find("Unlock/StepPointRoot");
  stepRoot = root->Find("Unlock/StepRoot");
  barrierRoot = root->Find("Unlock/Barrier");
  Transform* ui = root->Find("UI");
  damUI.SetData(ui != nullptr ? ui->gameObject() : nullptr, info_);
  // The pieces are built before the callbacks are added, as these act on the lists, and before the
  // chambers are counted below.
  InitView();
  info_->unlockAcion.Add(this, [this] { Unlock(); });
  info_->upgradeAction.Add(this, [this] { Upgrade(); });
  info_->waitCountAction.Add(this, [this] { WaitCount(); });
  info_->refreshTotalBuild.Add(this, [this] { RefreshTotalBuild(); });
  info_->refreshModelAction.Add(this, [this](bool isInit) { RefreshRank(isInit); });
  info_->passageTime = [this] { return GetPassageTime(); };
  // A passage pays once for the first gate, once for each inner gate and once for the exit gate.
  // With 3 chambers that is 1 + 2 + 1 = 4, matching the calls of GetGain.
  info_->passagePayouts = StepCount() + 1;
}

void LadderItemView::InitView() {
  const int rank = info->GetShowStep();
  CreateTracks();
  if (Transform* points = trailerPointRoot.get()) {
    Transform* lines = trailerLineRoot.get();
    for (int i = 0; i < points->childCount(); ++i) {
      // Point i belongs to line i. A trailer without a spline is reported and left out, and the
      // lane works with the others.
      Transform* line = lines != nullptr && i < lines->childCount() ? lines->GetChild(i) : nullptr;
      engine::SplinePath* spline =
          line != nullptr ? line->gameObject()->GetComponent<engine::SplinePath>() : nullptr;
      if (spline == nullptr) {
        engine::Log::Error("Trailer " + std::to_string(i) + " of lane " + std::to_string(info->curIndex) +
                           " has no spline");
        continue;
      }
      GameObject* trailer = Take("Trailer", trailerRoot.get(), points->GetChild(i));
      if (trailer == nullptr) continue;
      trailerList.push_back(std::make_unique<LadderTrailerView>());
      trailerList.back()->SetData(trailer, this, rank, spline);
    }
  }
  // Gates before chambers, because a chamber is given a pointer to its far gate.
  if (Transform* points = doorPointRoot.get()) {
    for (int i = 0; i < points->childCount(); ++i) {
      GameObject* door = Take("Door", doorRoot.get(), points->GetChild(i));
      if (door == nullptr) continue;
      doorList.push_back(std::make_unique<LadderDoorView>());
      doorList.back()->SetData(door, this, rank, i == 0);
    }
  }
  if (Transform* points = stepPointRoot.get()) {
    for (int i = 0; i < points->childCount(); ++i) {
      GameObject* step = Take("Step", stepRoot.get(), points->GetChild(i));
      if (step == nullptr) continue;
      // Chamber i lies between gates i and i + 1, so n chambers need n + 1 gates. The pointer
      // stays valid when the list grows, since the views are held by unique_ptr.
      LadderDoorView* farDoor = i + 1 < static_cast<int>(doorList.size()) ? doorList[i + 1].get() : nullptr;
      stepList.push_back(std::make_unique<LadderStepView>());
      stepList.back()->SetData(step, this, rank, farDoor);
    }
  }
  const UnlockState state = info->State();
  SetShown(upgradeFX, false);
  SetShown(buildFinishGO, state == UnlockState::CountFinish || state == UnlockState::Unlock);
  SetShown(landGO, state == UnlockState::CountFinish);
  SetShown(unlockGO, state == UnlockState::Unlock);
  ShowBuild(state == UnlockState::WaitCount);
  // Follows the plain switches above, as it may override them by the progress of the building
  // work.
  RefreshTotalBuild();
  RefreshRank(false);
}

void LadderItemView::CreateTracks() {
  Transform* points = trackPointRoot.get();
  if (points == nullptr || !trackRoot) return;
  // Each lane has its own track model: lane 0 takes "TrackL1".
  const std::string name = "TrackL" + std::to_string(info->curIndex + 1);
  for (int i = 0; i < points->childCount(); ++i) {
    GameObject* piece = ObjectPool::Instance().Get(FOLDER, name, trackRoot.get(), false);
    if (piece != nullptr) piece->transform()->SetPosition(points->GetChild(i)->position());
  }
}

void LadderItemView::RecycleTracks() {
  Transform* pieces = trackRoot.get();
  if (pieces == nullptr) return;
  // Walked from the end, so that a piece leaving its parent does not shift the ones still to come.
  for (int i = pieces->childCount() - 1; i >= 0; --i)
    ObjectPool::Instance().Recycle(pieces->GetChild(i)->gameObject(), true);
}

void LadderItemView::RecycleMaterials() {
  Transform* items = resourceRoot.get();
  if (items == nullptr) return;
  for (int i = items->childCount() - 1; i >= 0; --i) {
    if (auto* item = items->GetChild(i)->gameObject()->GetComponent<ItemFlyProxy>()) item->Recycle();
  }
}

void LadderItemView::ShowBuild(bool shown) {
  SetShown(buildRoot, shown);
  SetShown(buildPeople, shown);
}

void LadderItemView::WaitCount() {
  SetShown(buildFinishGO, false);
  SetShown(landGO, false);
  ShowBuild(true);
  // Has the last word on the model hidden above, showing it again if the work is already at its
  // last stage.
  RefreshTotalBuild();
}

void LadderItemView::Unlock() {
  SetShown(buildFinishGO, true);
  SetShown(landGO, false);
  SetShown(upgradeFX, true);
  ShowBuild(false);
  SetShown(unlockGO, true);
}

void LadderItemView::Upgrade() {
  // An effect still showing from the last time is switched off and on, as activating an active
  // object would change nothing.
  if (IsShown(upgradeFX)) {
    upgradeFX.get()->gameObject()->SetActive(false);
    upgradeFX.get()->gameObject()->SetActive(true);
  } else {
    SetShown(upgradeFX, true);
  }
}

void LadderItemView::RefreshTotalBuild() {
  const UnlockState state = info->State();
  Transform* site = buildRoot.get();
  // In other states the site is left alone, so a late progress message cannot hide the model of an
  // opened lane.
  if (site == nullptr || (state != UnlockState::WaitCount && state != UnlockState::CountFinish)) return;
  // A rate of 0.5 gives stage 2 and shows site parts 0 to 2. At 0.9 it is stage 4; a site of five
  // parts is then complete and gives way to the finished model and its land. The clamp keeps a
  // full rate of 1 at stage 4.
  const int stage =
      std::clamp(static_cast<int>(info->GetTotalBuildRate() / kBuildStageRate), 0, kLastBuildStage);
  for (int i = 0; i < site->childCount(); ++i) site->GetChild(i)->gameObject()->SetActive(i <= stage);
  site->gameObject()->SetActive(stage < site->childCount() - 1);
  SetShown(buildFinishGO, site->childCount() == stage + 1);
  SetShown(landGO, site->childCount() == stage + 1);
}

void LadderItemView::RefreshRank(bool /*isInit*/) {
  const int rank = info->GetShowStep();
  for (const auto& trailer : trailerList) trailer->RefreshRank(rank);
  for (const auto& door : doorList) door->RefreshRank(rank);
  for (const auto& step : stepList) step->RefreshRank(rank);
  // Barriers add up with the rank, so rank 2 shows the first three, whereas a gate shows a single
  // variant.
  if (Transform* barriers = barrierRoot.get()) {
    for (int i = 0; i < barriers->childCount(); ++i)
      barriers->GetChild(i)->gameObject()->SetActive(i <= rank);
  }
}

void LadderItemView::RefreshGoldUI() {
  if (info == nullptr) {
    engine::Log::Error("Dam info is null!");
    return;
  }
  const UnlockState state = info->State();
  if (state == UnlockState::WaitUnlock || state == UnlockState::WaitCount || state == UnlockState::Unlock)
    damUI.RefreshMoneyBtn();
}

// Null once the last chamber has been filled, when stepIndex equals StepCount() and the boat has
// no further berth.
Transform* LadderItemView::GetStepPoint() const {
  if (info == nullptr || info->stepIndex < 0 || info->stepIndex >= StepCount()) return nullptr;
  return stepList[info->stepIndex]->GetBoatPoint();
}

int LadderItemView::GetOverIndex() const { return info != nullptr ? info->curIndex : 0; }

float LadderItemView::GetDragSpeed() const {
  return info != nullptr ? info->GetDragSpeed() * extraSpeedMul : 0;
}

// Reads info unchecked, so callers test it first, as GetPullTime does. With 3 chambers it holds at
// stepIndex 2.
bool LadderItemView::IsLastStep() const { return info->stepIndex + 1 == StepCount(); }

float LadderItemView::GetPullTime() const { return info != nullptr ? info->GetPullTime(IsLastStep()) : 0; }

float LadderItemView::GetPassageTime() const {
  // Boats met by an escort sail at the tow speed; the others at their own.
  const LadderBoatViewMgr& traffic = LadderBoatViewMgr::Instance();
  const double share = traffic.GetEscortShare();
  const float plain = PassageTime(1);
  if (share <= 0) return plain;
  // Weighted mean of the two kinds of passage: with a share of 0.25, times of 40 and 60 seconds
  // give 0.25 * 40 + 0.75 * 60 = 55.
  return static_cast<float>(share * PassageTime(traffic.GetEscortSpeedMul()) + (1 - share) * plain);
}

// Must mirror the passage the methods below play out; a changed movement, gate time or order has
// to be changed here too. Returns 0 while a way point or the chambers are lacking.
float LadderItemView::PassageTime(float speedMul) const {
  const Transform* line = linePoint.get();
  const Transform* enter = enterPoint.get();
  const Transform* out = outPoint.get();
  if (info == nullptr || line == nullptr || enter == nullptr || out == nullptr || stepList.empty()) return 0;
  // Takes the lane's own speed and not GetDragSpeed(), so the escort present at the moment does
  // not slip into the estimate.
  const float drag = info->GetDragSpeed() * speedMul;
  const float outSpeed = LadderBoatProxy::defaultOutSpeed * speedMul;
  const float lineZ = line->position().z;
  // Into the lane by the entry's three steps, an escort catching up only by their end, then the
  // first gate opens.
  float time = LadderBoatProxy::MoveTime(std::abs(lineZ - 1 - LadderBoatViewMgr::startPos.z),
                                         LadderBoatProxy::defaultOutSpeed) +
               LadderBoatProxy::MoveTime(1, LadderBoatProxy::defaultInSpeed * speedMul) +
               LadderBoatProxy::MoveTime(std::abs(enter->position().z - lineZ), drag) + DOOR_TIME;
  // Each chamber: sail in, the gate behind closes, the water fills (the next gate opening meanwhile).
  engine::Vector3 at = enter->position();
  const int n = StepCount();
  for (int k = 0; k < n; ++k) {
    const Transform* berth = stepList[k]->GetBoatPoint();
    if (berth == nullptr) return 0;
    time += LadderBoatProxy::MoveTime(std::abs(berth->position().z - at.z), drag) +
            LadderDoorView::CLOSE_TIME + info->GetPullTime(k + 1 == n);
    // The next stretch is measured from this berth. Height is dropped, as the rise happens during
    // the fill and is no sailing distance.
    at = {at.x, 0, berth->position().z};
  }
  // The exit gate opens; the boat leaves to the service berth on the first lane when one is open,
  // else out of the lock.
  time += DOOR_TIME;
  const WorldInfo* world = WorldMgr::Instance().curWorld;
  const Transform* dock = WorldViewMgr::Instance().GetServiceBoatPoint();
  if (info->curIndex == 0 && dock != nullptr && world != nullptr && world->serviceInfo != nullptr &&
      world->serviceInfo->GetUnlockServiceCount() > 0) {
    return time + LadderBoatProxy::PathTime(LadderBoatProxy::ServicePath(at, *dock),
                                            LadderBoatProxy::defaultOutSpeed);
  }
  const engine::Vector3 exit{out->position().x, 0, out->position().z};
  return time + LadderBoatProxy::PathTime({at, exit}, outSpeed);
}

// Entry of the passage, expected at stepIndex 0. The first chamber lets its water out while the
// gate opens, both over DOOR_TIME.
void LadderItemView::OpenFirstDoor() {
  const int step = info->stepIndex;
  if (step < 0 || step >= StepCount() || step >= static_cast<int>(doorList.size())) return;
  EnableTrailerSlow(true);
  GetGain();
  stepList[step]->ReleaseWater(DOOR_TIME);
  doorList[step]->OpenDoor(true, true, DOOR_TIME);
}

void LadderItemView::OpenDoorFinish() {
  // PullWater has already moved the index on when an inner gate opens, so an index equal to
  // StepCount() can only mean the exit gate.
  if (info->stepIndex < StepCount()) {
    EnableTrailerSlow(false);
    Send::SendMsg(SendType::LadderBoatMoveNext, {info->curIndex});
  } else {
    Send::SendMsg(SendType::LadderBoatMoveOut, {info->curIndex});
  }
}

// Here stepIndex names the gate just passed, which is also the chamber the boat now lies in.
void LadderItemView::CloseDoor(Transform* boatTrans, bool isLast) {
  const int step = info->stepIndex;
  if (step < 0 || step >= static_cast<int>(doorList.size())) return;
  doorList[step]->CloseDoor(isLast);
  if (isLast) {
    // Reset before the message, so that the successor finds the lane at its first gate.
    info->stepIndex = 0;
    Send::SendMsg(SendType::CreateLadderBoat, {info->curIndex});
    return;
  }
  EnableTrailerSlow(true);
  // The tow ends in the last chamber, before its fill.
  if (IsLastStep()) ClearLine();
  // Hung under the chamber's water, the boat is carried along as that moves.
  if (boatTrans != nullptr && step < StepCount()) boatTrans->SetParent(stepList[step]->GetWaterTrans(), true);
}

void LadderItemView::PullWater() {
  const int step = info->stepIndex;
  if (step < 0 || step >= StepCount()) return;
  // Read before the index moves on, since the time depends on whether this is the last chamber.
  const float t = GetPullTime();
  stepList[step]->Pull(t);
  info->stepIndex = step + 1;
  // The fill of this chamber, the draining of the next and the gate between them share the time t.
  // After the last chamber nothing opens here; PullFinish opens the exit.
  if (info->stepIndex < StepCount()) {
    GetGain();
    stepList[info->stepIndex]->ReleaseWater(t);
    doorList[info->stepIndex]->OpenDoor(true, false, t);
  }
}

void LadderItemView::PullFinish() {
  const int step = info->stepIndex;
  // Index equal to StepCount() is also the exit gate's place in doorList: with 3 chambers, gate 3.
  if (step >= StepCount()) {
    if (step >= static_cast<int>(doorList.size())) return;
    GetGain();
    doorList[step]->OpenDoor(false, false, DOOR_TIME);
  } else {
    Send::SendMsg(SendType::LadderBoatMoveNext, {info->curIndex});
  }
}

// The message follows GainOnce, so it carries the profit and gain as they stand after this payout.
void LadderItemView::GetGain() {
  info->GainOnce(static_cast<float>(LadderBoatViewMgr::Instance().GetExtraGain(info->curIndex)));
  Send::SendMsg(SendType::ShowLadderBoatGain, {info->curIndex, info->CurPrestigeProfit, info->gain});
}

void LadderItemView::SetLine(Transform* point) {
  for (const auto& trailer : trailerList) trailer->SetLine(point);
}

void LadderItemView::EnableTrailerSlow(bool enable) {
  for (const auto& trailer : trailerList) trailer->EnableSlow(enable);
}

// Also drops the tow multiplier, so the next boat starts at the lane's plain speed.
void LadderItemView::ClearLine() {
  RefreshDragSpeed(1);
  for (const auto& trailer : trailerList) trailer->ClearLine();
}

void LadderItemView::RefreshDragSpeed(float speedMul) {
  // Set before the trailers are refreshed, as GetDragSpeed multiplies by it.
  extraSpeedMul = speedMul;
  for (const auto& trailer : trailerList) trailer->RefreshDragSpeed();
}

void LadderItemView::Clear() {
  GameObject* go = itemGO.get();
  // A lane never set up, or already cleared, has nothing to give back.
  if (go == nullptr || info == nullptr) return;
  // A scene torn down without the fade taking the boats back first still has this lane's boats
  // sailing: their next step would reach a lane without a floor, so they go before the lane does.
  LadderBoatViewMgr::Instance().RecycleBoats(info->curIndex);
  extraSpeedMul = 1;
  RecycleTracks();
  // The pieces return to the pool through their own Clear, which must run before the lists drop
  // the views.
  for (const auto& trailer : trailerList) trailer->Clear();
  for (const auto& door : doorList) door->Clear();
  for (const auto& step : stepList) step->Clear();
  trailerList.clear();
  doorList.clear();
  stepList.clear();
  RecycleMaterials();
  if (Transform* site = buildRoot.get()) {
    engine::Tweens::KillAll(site);
    site->SetLocalScale(engine::Vector3::one());
  }
  // The callbacks and passageTime hold this view, while info may live on, so they are taken off
  // before the pointer is dropped.
  info->unlockAcion.Remove(this);
  info->upgradeAction.Remove(this);
  info->waitCountAction.Remove(this);
  info->refreshTotalBuild.Remove(this);
  info->refreshModelAction.Remove(this);
  info->passageTime = nullptr;
  info->passagePayouts = 0;
  damUI.Clear();
  info = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
