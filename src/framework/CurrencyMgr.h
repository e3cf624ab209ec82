#pragma once

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

// The player's wallet: gold, diamonds, skip-ad tickets, CEO pieces and the gold the dam floors
// produced but the player has not collected yet. Every change is saved at once and announced.
class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  static constexpr const char* GOLD = "Gold";
  static constexpr const char* DIAMOND = "DIAMOND";
  static constexpr const char* SKIP_AD_TICKET = "SKIP_AD_TICKET";
  static constexpr const char* CEO_PIECE = "CEO_PIECE";
  static constexpr double kStartGold = 200;

  CurrencyMgr();

  void Init();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  void Update();

  double Gold() const { return m_gold; }
  void SetGold(double value);
  double Diamond() const { return m_diamond; }
  void SetDiamond(double value);
  double SkipADTicket() const { return m_skipADTicket; }
  void SetSkipADTicket(double value);
  double CeoPiece() const { return m_ceoPiece; }
  void SetCeoPiece(double value);
  double OffsetGold() const { return m_offsetGold; }
  void SetOffsetGold(double value);

  void AddCoin(double money);
  void MinusCoin(double money);
  void AddDiamond(double money);
  void MinusDiamond(double money);
  void AddOffsetGain(double money);
  void ResetAll();

  float autoTimer = 0;
  float autoDuration = 1;

 private:
  void OnCollectOffsetGold(const MsgArgs& args);
  void OnUseAD(const MsgArgs& args);
  void CollectOffsetGold();

  const char* OFFSET_GOLD;
  double m_gold = 0;
  double m_diamond = 0;
  double m_skipADTicket = 0;
  double m_ceoPiece = 0;
  double m_offsetGold = 0;
};

}  // namespace rw
