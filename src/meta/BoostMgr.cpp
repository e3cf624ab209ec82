/*
 * Builds one stock per RefBoost row and one timer per boost kind, then keeps their combined
 * multiple. Spending a unit lengthens the timer of its kind, and the timer calls back to
 * SetTotalMul when it starts or ends. Separately, Update runs the clock that offers the floating
 * bonus.
 */
#include "meta/BoostMgr.h"

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "framework/Send.h"
#include "framework/refdata/RefBoost.h"
#include "world/WorldMgr.h"

namespace rw {

void BoostMgr::Init() {
  infoList.clear();
  timerList.clear();
  for (const auto& entry : RefBoost::cacheMap()) infoList.push_back(std::make_unique<BoostInfo>(*entry.row));
  for (const auto& member : EnumTraits<BoostType>::members)
    timerList.push_back(std::make_unique<BoostTimer>(member.value));
  // A timer whose saved end is still ahead turns itself on in its constructor without calling
  // back, so the sum has to be taken once the list is full.
  SetTotalMul();
  InitMsg();
}

void BoostMgr::Clear() { ClearMsg(); }

void BoostMgr::InitMsg() {
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Of<&BoostMgr::OnSaveGame>(this));
  Send::RegisterMsg(SendType::HideFlyReward, BroadcastCallBack::Of<&BoostMgr::OnHideFlyReward>(this));
}

void BoostMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack::Of<&BoostMgr::OnSaveGame>(this));
  Send::UnregisterMsg(SendType::HideFlyReward, BroadcastCallBack::Of<&BoostMgr::OnHideFlyReward>(this));
}

void BoostMgr::Update() {
  if (anyRunning_) {
    for (const auto& timer : timerList) timer->Update();
  }
  // Without income, or while a bonus is offered, the clock pauses and keeps its value; it does not
  // start over.
  if (WorldMgr::Instance().SecondIncome() <= 0 || IsShowFly) return;
  curShowFlyTime += engine::Time::deltaTime;
  if (curShowFlyTime < MAX_SHOW_FLY_TIME) return;
  curShowFlyTime = 0;
  // Holds the clock until HideFlyReward arrives, so a second offer cannot come while the first is
  // open.
  IsShowFly = true;
  Send::SendMsg(SendType::ShowFlyReward);
}

std::string BoostMgr::GetBoostMulDes() const {
  if (TotalMul <= 1) return {};
  std::string text = "x";
  text += engine::FloatToText(TotalMul);
  return text;
}

void BoostMgr::AddBoost(int index, bool use) {
  BoostInfo* info = GetInfo(index);
  if (info == nullptr) return;
  // The unit passes through the stock even when used at once: a stock of 3 goes to 4 and back to
  // 3.
  info->SetBoostBackpack(info->BoostBackpack() + 1);
  if (use) info->Use(1);
}

BoostInfo* BoostMgr::GetInfo(int index) {
  for (const auto& info : infoList) {
    if (info->index == index) return info.get();
  }
  return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType type) {
  for (const auto& timer : timerList) {
    if (timer->type == type) return timer.get();
  }
  return nullptr;
}

void BoostMgr::AddTime(BoostType type, int64_t seconds) {
  if (BoostTimer* timer = GetTimer(type)) timer->AddTime(seconds);
}

void BoostMgr::SetTotalMul() {
  float total = 0;
  anyRunning_ = false;
  for (const auto& timer : timerList) {
    if (!timer->inUse) continue;
    total += timer->multiple;
    anyRunning_ = true;
  }
  // Multiples are added, not multiplied: running kinds of 2 and 4 give 6. With none running the
  // neutral factor is 1.
  if (total == 0) total = 1;
  // anyRunning_ is already up to date here, so an unchanged total skips only the message.
  if (total == TotalMul) return;
  TotalMul = total;
  Send::SendMsg(SendType::TotalBoostMulChange);
}

void BoostMgr::OnSaveGame(const MsgArgs&) {
  for (const auto& timer : timerList) timer->SaveLastTime();
}

void BoostMgr::OnHideFlyReward(const MsgArgs&) { IsShowFly = false; }

}  // namespace rw
