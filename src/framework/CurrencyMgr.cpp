#include "framework/CurrencyMgr.h"

#include "framework/Engine.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "meta/ADMgr.h"
#include "meta/ADType.h"
#include "meta/MissionType.h"
#include "world/WorldMgr.h"

namespace rw {

CurrencyMgr::CurrencyMgr() : OFFSET_GOLD("OFFSET_GOLD") {}

void CurrencyMgr::Init() {
  m_gold = LocalSave::GetDouble(GOLD, "200");
  m_diamond = LocalSave::GetDouble(DIAMOND, "0");
  m_skipADTicket = LocalSave::GetDouble(SKIP_AD_TICKET, "0");
  m_ceoPiece = LocalSave::GetDouble(CEO_PIECE, "0");
  // The floors keep their uncollected gold across runs, so the wallet reads back its saved sum
  // to stay equal to what they show.
  m_offsetGold = LocalSave::GetDouble(OFFSET_GOLD, "0");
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

void CurrencyMgr::SetGold(double value) {
  m_gold = value;
  LocalSave::SetDouble(GOLD, value);
  Send::SendMsg(SendType::GoldChange);
}

void CurrencyMgr::SetDiamond(double value) {
  m_diamond = value;
  LocalSave::SetDouble(DIAMOND, value);
  Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::SetSkipADTicket(double value) {
  m_skipADTicket = value;
  Send::SendMsg(SendType::SkipADTicketChange);
  LocalSave::SetDouble(SKIP_AD_TICKET, value);
}

void CurrencyMgr::SetCeoPiece(double value) {
  m_ceoPiece = value;
  Send::SendMsg(SendType::ChangeCEOPiece);
  LocalSave::SetDouble(CEO_PIECE, value);
}

void CurrencyMgr::SetOffsetGold(double value) {
  m_offsetGold = value;
  Send::SendMsg(SendType::OffsetGoldChange);
  LocalSave::SetDouble(OFFSET_GOLD, value);
}

void CurrencyMgr::AddCoin(double money) {
  SetGold(m_gold + money);
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, money, WorldMgr::Instance().m_curWorldID});
}

void CurrencyMgr::MinusCoin(double money) {
  SetGold(m_gold - money);
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::Spend, money, WorldMgr::Instance().m_curWorldID});
}

void CurrencyMgr::AddDiamond(double money) { SetDiamond(m_diamond + money); }
void CurrencyMgr::MinusDiamond(double money) { SetDiamond(m_diamond - money); }
void CurrencyMgr::AddOffsetGain(double money) { SetOffsetGold(m_offsetGold + money); }

void CurrencyMgr::CollectOffsetGold() {
  AddCoin(m_offsetGold);
  SetOffsetGold(0);
}

void CurrencyMgr::OnCollectOffsetGold(const MsgArgs&) { CollectOffsetGold(); }

void CurrencyMgr::OnUseAD(const MsgArgs& args) {
  if (ArgAt<bool>(args, 0) && ArgAt<ADType>(args, 1) == ADType::AutoCollect) CollectOffsetGold();
}

void CurrencyMgr::Update() {
  if (!ADMgr::Instance().autoInUse) return;
  autoTimer += Time::deltaTime;
  if (autoTimer >= autoDuration) {
    autoTimer = 0;
    CollectOffsetGold();
  }
}

void CurrencyMgr::ResetAll() {
  SetGold(kStartGold);
  SetDiamond(0);
  SetOffsetGold(0);
}

}  // namespace rw
