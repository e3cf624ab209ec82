/*
 * Moves money in and out of the wallet and turns uncollected gold into gold. Collection is set off
 * by a message, a world change, a rewarded AutoCollect ad or the timer in Update, and they all end
 * in CollectOffsetGold. Init must run before the balances are used.
 */
#include "framework/CurrencyMgr.h"

#include "engine/core/Time.h"
#include "framework/FrameworkHooks.h"
#include "framework/Send.h"
#include "types/ADType.h"
#include "types/MissionType.h"

namespace rw {

void CurrencyMgr::Init() {
  m_gold.Load();
  m_diamond.Load();
  m_skipADTicket.Load();
  m_ceoPiece.Load();
  // The floors keep their uncollected gold across runs, so the wallet reads back its saved sum
  // to stay equal to what they show.
  m_offsetGold.Load();
  // Handlers come after the loads, so a collection can't work on balances not yet read.
  InitMsg();
}

void CurrencyMgr::InitMsg() {
  Send::RegisterMsg(SendType::CollectOffsetGold,
                    BroadcastCallBack::Of<&CurrencyMgr::OnCollectOffsetGold>(this));
  Send::RegisterMsg(SendType::ChangeWorld, BroadcastCallBack::Of<&CurrencyMgr::OnCollectOffsetGold>(this));
  Send::RegisterMsg(SendType::UseAD, BroadcastCallBack::Of<&CurrencyMgr::OnUseAD>(this));
}

void CurrencyMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::CollectOffsetGold,
                      BroadcastCallBack::Of<&CurrencyMgr::OnCollectOffsetGold>(this));
  Send::UnregisterMsg(SendType::ChangeWorld, BroadcastCallBack::Of<&CurrencyMgr::OnCollectOffsetGold>(this));
  Send::UnregisterMsg(SendType::UseAD, BroadcastCallBack::Of<&CurrencyMgr::OnUseAD>(this));
}

// Besides changing the balance, reports the amount as earned in the current world, for missions.
void CurrencyMgr::AddCoin(double money) {
  SetGold(m_gold + money);
  Send::SendMsg(SendType::MissionValueAdd,
                {MissionType::Earn, money, FrameworkHooks::Instance().curWorldID()});
}

// The amount isn't compared with the balance, so callers check first that the player can pay.
void CurrencyMgr::MinusCoin(double money) {
  SetGold(m_gold - money);
  Send::SendMsg(SendType::MissionValueAdd,
                {MissionType::Spend, money, FrameworkHooks::Instance().curWorldID()});
}

void CurrencyMgr::AddDiamond(double money) { SetDiamond(m_diamond + money); }
void CurrencyMgr::MinusDiamond(double money) { SetDiamond(m_diamond - money); }
void CurrencyMgr::AddOffsetGain(double money) { SetOffsetGold(m_offsetGold + money); }

void CurrencyMgr::CollectOffsetGold() {
  // The sum must be added before it is cleared. With 200 gold and 50 uncollected, gold becomes
  // 250, 50 is reported as earned, then the uncollected sum becomes 0.
  AddCoin(m_offsetGold);
  SetOffsetGold(0);
}

void CurrencyMgr::OnCollectOffsetGold(const MsgArgs&) { CollectOffsetGold(); }

void CurrencyMgr::OnUseAD(const MsgArgs& args) {
  // The type is read only when the first argument is true.
  if (ArgAt<bool>(args, 0) && ArgAt<ADType>(args, 1) == ADType::AutoCollect) CollectOffsetGold();
}

void CurrencyMgr::Update() {
  if (!FrameworkHooks::Instance().autoCollectInUse()) return;
  autoTimer += engine::Time::deltaTime;
  if (autoTimer >= autoDuration) {
    // Restarts from zero and drops the excess: with frames of 0.3 s and a duration of 1, it
    // collects at 1.2 s.
    autoTimer = 0;
    CollectOffsetGold();
  }
}

void CurrencyMgr::ResetAll() {
  // Uses the setters, so no mission progress is reported; tickets and CEO pieces are kept.
  SetGold(kStartGold);
  SetDiamond(0);
  SetOffsetGold(0);
}

}  // namespace rw
