/*
 * Grants, counts down and ends two timed bonuses. A UseAD message carrying true loads a timer from
 * the current duration, Update takes each frame's time off it, and at zero a UseAD message
 * carrying false goes out. Durations are worked out again on ResearchRefresh and StartBattle
 * without touching a running timer, so new research shows only in the next grant.
 */
#include "meta/ADMgr.h"

#include "engine/core/Time.h"
#include "framework/Send.h"
#include "sdk/core/SDKBundle.h"
#include "types/ADType.h"
#include "types/ProfitType.h"
#include "world/UpgradeMgr.h"

namespace rw {

namespace {

// Counts one bonus down by the frame; at 0 it ends and says so. Its time left is reported every
// frame it runs, the last report carrying 0.
void CountDown(float& timer, bool& inUse, ADType type) {
  if (!inUse) return;
  timer -= engine::Time::deltaTime;
  if (timer <= 0) {
    // A frame can overshoot the end: 0.01 left minus a frame of 0.016 gives -0.006, cut to 0
    // before it is reported.
    timer = 0;
    inUse = false;
    Send::SendMsg(SendType::UseAD, {false, type});
  }
  Send::SendMsg(SendType::RefreshADCount, {type, timer});
}

}  // namespace

void ADMgr::Init() {
  m_isFirstGame.Load();
  if (IsFirstGame()) {
    SetIsFirstGame(false);
    Quenvar::Bundles::SDKBundle::TrackCustomEvent("Achievement_Reward", {"Reset_Reward_Level", 0});
  }
  InitMsg();
}

void ADMgr::InitMsg() {
  Send::RegisterMsg(SendType::UseAD, BroadcastCallBack::Of<&ADMgr::OnUseAD>(this));
  Send::RegisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of<&ADMgr::OnRefreshDuration>(this));
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&ADMgr::OnRefreshDuration>(this));
}

void ADMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::UseAD, BroadcastCallBack::Of<&ADMgr::OnUseAD>(this));
  Send::UnregisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of<&ADMgr::OnRefreshDuration>(this));
  Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&ADMgr::OnRefreshDuration>(this));
}

void ADMgr::Update() {
  CountDown(autoTimer, autoInUse, ADType::AutoCollect);
  CountDown(doubleTimer, doubleInUse, ADType::DoubleGain);
}

void ADMgr::RefreshDuration() {
  const UpgradeMgr& research = UpgradeMgr::Instance();
  // The research profit counts in minutes, the timers in seconds: a profit of 2 gives 60 * 2 + 300
  // = 420.
  autoDuration = 60 * research.GetProfit(ProfitType::AutoCollectTime) + AD_AUTO_DURATION;
  doubleDuration = 60 * research.GetProfit(ProfitType::BoostTime) + AD_DOUBLE_DURATION;
}

void ADMgr::OnUseAD(const MsgArgs& args) {
  const bool on = ArgAt<bool>(args, 0);
  switch (ArgAt<ADType>(args, 1)) {
    case ADType::DoubleGain:
      // A grant during a running bonus restarts it and adds nothing: 100 left with a duration of
      // 180 becomes 180, not 280.
      doubleTimer = on ? doubleDuration : 0;
      doubleInUse = on;
      break;
    case ADType::AutoCollect:
      autoTimer = on ? autoDuration : 0;
      autoInUse = on;
      break;
    // These kinds keep no timer here, so their messages change nothing.
    case ADType::ADCar:
    case ADType::GoldDolphin:
      break;
  }
}

void ADMgr::OnRefreshDuration(const MsgArgs&) { RefreshDuration(); }

}  // namespace rw
