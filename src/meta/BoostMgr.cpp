#include "meta/BoostMgr.h"

#include "engine/core/Time.h"
#include "framework/Send.h"
#include "world/WorldMgr.h"

namespace rw {

void BoostMgr::Init() {
  Send::RegisterMsg(SendType::HideFlyReward, BroadcastCallBack::Of<&BoostMgr::OnHideFlyReward>(this));
}

void BoostMgr::Update() {
  if (WorldMgr::Instance().SecondIncome() <= 0 || IsShowFly) return;
  curShowFlyTime += engine::Time::deltaTime;
  if (curShowFlyTime < MAX_SHOW_FLY_TIME) return;
  curShowFlyTime = 0;
  IsShowFly = true;
  Send::SendMsg(SendType::ShowFlyReward);
}

void BoostMgr::OnHideFlyReward(const MsgArgs&) { IsShowFly = false; }

}  // namespace rw
