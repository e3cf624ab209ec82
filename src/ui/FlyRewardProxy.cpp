/*
 * Moves the bonus bubble by hand, one step per Update. The ShowFlyReward message places the bubble
 * at spawnPos, starts the entry glide and draws the kind of bonus; StepGlide then chains legs
 * through RepeMove until Update finds the time up and starts the exit glide, whose end calls Hide.
 * All moves share the one glide and the legDelay countdown, so entry and exit call StopAnim to
 * clear both before they start. Targets are kept unmirrored in repePos, and dir decides the side.
 */
#include "ui/FlyRewardProxy.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "meta/ADMgr.h"
#include "meta/BoostMgr.h"
#include "ui/FlyRewardWindow.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Vector3;

namespace {

// The artwork of each kind among the children of "Button/fly".
const char* ArtworkOf(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::Coin:
      return "Bonus_3";
    case FlyRewardType::AutoCollect:
      return "Bonus_1";
    case FlyRewardType::DoubleGain:
      return "Bonus_2";
  }
  return "";
}

// The point at `fraction` of a Catmull-Rom curve through `count` points, its segments taken evenly.
Vector3 CurvePoint(const std::array<Vector3, 5>& points, int count, float fraction) {
  if (count < 2) return points[0];
  const int segments = count - 1;
  const float along = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(segments);
  // With 5 points there are 4 segments, so a fraction of 0.6 gives 2.4: segment 2, 0.4 of the way
  // along. At fraction 1 the index is held at 3 and u becomes 1, which lands on the last point.
  const int i = std::min(static_cast<int>(along), segments - 1);
  const float u = along - static_cast<float>(i);
  if (count == 2) return points[0] + (points[1] - points[0]) * u;
  // The curve's end points stand in for the neighbours missing before the first and after the last
  // segment.
  const Vector3 p0 = points[std::max(i - 1, 0)];
  const Vector3 p1 = points[i];
  const Vector3 p2 = points[i + 1];
  const Vector3 p3 = points[std::min(i + 2, segments)];
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

}  // namespace

FlyRewardProxy::FlyRewardProxy(engine::GameObject* itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? itemGO->transform() : nullptr) {
  btnReward = Util::GetChildControl<engine::Button>(Trans, "Button");
  if (engine::Transform* fly = Util::GetChildControl<engine::Transform>(Trans, "Button/fly")) {
    for (int i = 0; i < fly->childCount(); ++i) rewardModelList.push_back(fly->GetChild(i));
  }
  // The same shift goes to all of these, since RandomPos compares repePos with the entries of
  // posList. With the default offset the spawn point (4, 0) becomes (4, -1).
  spawnPos += offsetPos;
  repePos += offsetPos;
  for (Vector3& point : posList) point += offsetPos;
  if (ItemGO != nullptr) ItemGO->SetActive(false);
}

void FlyRewardProxy::OnOpen() {
  if (ItemGO != nullptr) ItemGO->SetActive(false);
  if (btnReward != nullptr) rewardListener = btnReward->onClick.AddListener([this] { OnRewardClick(); });
  Send::RegisterMsg(SendType::ShowFlyReward, BroadcastCallBack::Of<&FlyRewardProxy::OnShowFlyReward>(this));
}

void FlyRewardProxy::OnClose() {
  if (ItemGO != nullptr) ItemGO->SetActive(false);
  if (btnReward != nullptr) btnReward->onClick.RemoveListener(rewardListener);
  rewardListener = -1;
  Send::UnregisterMsg(SendType::ShowFlyReward, BroadcastCallBack::Of<&FlyRewardProxy::OnShowFlyReward>(this));
}

double FlyRewardProxy::GetReward() {
  const float raise = 1 + UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash);
  // With 10 a second and a FreeCash profit of 0.5 this pays 10 * 300 * 1.5 = 4500.
  return WorldMgr::Instance().SecondIncome() * rewardTime * raise;
}

void FlyRewardProxy::Hide() {
  Send::SendMsg(SendType::HideFlyReward);
  StopAnim();
  if (ItemGO != nullptr) ItemGO->SetActive(false);
}

Vector3 FlyRewardProxy::Position() const {
  if (Trans == nullptr) return Vector3::zero();
  const Vector3 local = Trans->localPosition();
  return {local.x / UNIT, local.y / UNIT, local.z};
}

void FlyRewardProxy::SetPosition(Vector3 position) {
  if (Trans != nullptr) Trans->SetLocalPosition({position.x * UNIT, position.y * UNIT, position.z});
}

void FlyRewardProxy::OnShowFlyReward(const MsgArgs&) {
  isRecycle = false;
  RandomPos();
  SetPosition(spawnPos);
  startTime = engine::Time::time;
  dir = 1;
  StopAnim();
  glide.points[0] = spawnPos;
  glide.points[1] = repePos;
  StartGlide(2, ENTER_TIME, false);
  if (WorldMgr::Instance().SecondIncome() <= 0) return;

  std::array<FlyRewardType, 3> candidates{};
  int count = 0;
  const ADMgr& boosts = ADMgr::Instance();
  for (FlyRewardType type : {FlyRewardType::Coin, FlyRewardType::DoubleGain, FlyRewardType::AutoCollect}) {
    if (type == FlyRewardType::AutoCollect && boosts.autoInUse) continue;
    if (type == FlyRewardType::DoubleGain && boosts.doubleInUse) continue;
    candidates[count++] = type;
  }
  // Coin has no condition, so there is at least one candidate to draw from.
  curRewardType = candidates[engine::Random::Range(0, count)];
  const std::string_view artwork = ArtworkOf(curRewardType);
  for (engine::Transform* model : rewardModelList)
    model->gameObject()->SetActive(model->gameObject()->name() == artwork);
  if (ItemGO != nullptr) ItemGO->SetActive(true);
}

void FlyRewardProxy::RandomPos() {
  Vector3 next = repePos;
  // Draws again until the point differs from the last one; this ends because the points in posList
  // differ from each other.
  while ((next - repePos).sqrMagnitude() < 1e-10f)
    next = posList[engine::Random::Range(0, static_cast<int>(posList.size()))];
  repePos = next;
}

void FlyRewardProxy::RepeMove() {
  RandomPos();
  // The side changes on every leg. After the entry at positive x, dir turns to -1, so a point at x
  // = 2 is approached at x = -2.
  dir = -dir;
  GetMovePath({repePos.x * static_cast<float>(dir), repePos.y, repePos.z}, glide.points);
  StartGlide(5, ANIM_TIME, false);
  // Counted from the start of the leg, so it covers the 4 s of movement and the 3 s of rest.
  legDelay = ANIM_TIME + WAIT_TIME;
}

void FlyRewardProxy::GetMovePath(Vector3 target, std::array<Vector3, 5>& path) const {
  const Vector3 p = Position();
  path[0] = {p.x, p.y * 1.2f, p.z};
  // Steps are a fifth of the way, and the last segment covers the remaining two fifths: from x = 2
  // to -2 the points lie at 2, 1.2, 0.4, -0.4 and -2.
  const float step = (target.x - p.x) / 5;
  for (int i = 1; i <= 3; ++i) path[i] = {path[i - 1].x + step, p.y * 1.2f + GetRamdomLength(i), Z_POS};
  path[4] = target;
}

float FlyRewardProxy::GetRamdomLength(int index) {
  return index % 2 == 0 ? engine::Random::Range(-0.15f, -0.05f) : engine::Random::Range(0.05f, 0.15f);
}

void FlyRewardProxy::StartGlide(int pointCount, float duration, bool exit) {
  glide.active = true;
  glide.exit = exit;
  glide.elapsed = 0;
  glide.duration = duration;
  glide.pointCount = pointCount;
}

void FlyRewardProxy::StopAnim() {
  glide.active = false;
  legDelay = -1;
}

void FlyRewardProxy::Update() {
  if (ItemGO == nullptr) return;
  if (BoostMgr::Instance().IsShowFly && !ItemGO->activeSelf()) ItemGO->SetActive(true);
  if (ItemGO->activeSelf() && !isRecycle && engine::Time::time - startTime >= REWARD_DISAPPEAR_TIME) {
    // The flag lets the exit start once. StopAnim also cancels a pending leg, which would
    // otherwise replace the exit glide.
    isRecycle = true;
    StopAnim();
    GetMovePath({spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z}, glide.points);
    StartGlide(5, EXIT_TIME, true);
  }
  StepGlide();
}

void FlyRewardProxy::StepGlide() {
  const float dt = engine::Time::deltaTime;
  if (legDelay >= 0) {
    legDelay -= dt;
    if (legDelay < 0) {
      RepeMove();
      return;
    }
  }
  if (!glide.active) return;
  glide.elapsed += dt;
  const float played = glide.duration > 0 ? glide.elapsed / glide.duration : 1;
  SetPosition(CurvePoint(glide.points, glide.pointCount, engine::Evaluate(engine::Ease::InOutQuad, played)));
  if (played < 1) return;
  glide.active = false;
  if (glide.exit) {
    Hide();
  } else if (legDelay < 0) {
    // The entry glide leaves no countdown running, so the first leg starts as soon as it ends;
    // later legs wait for legDelay.
    RepeMove();
  }
}

void FlyRewardProxy::OnRewardClick() {
  Hide();
  const double amount = curRewardType == FlyRewardType::Coin ? GetReward() : 0;
  FlyRewardWindow::OpenWindow(curRewardType, amount);
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
}

}  // namespace rw
