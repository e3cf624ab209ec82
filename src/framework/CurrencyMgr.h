/*
 * Declares the wallet as saved fields, each tying a balance to its save key, its starting value
 * and the message that announces it. The setters go straight to these fields, while the Add and
 * Minus methods for gold also report mission progress. The object is no scene component, so its
 * owner has to call Init once and Update every frame.
 */
#pragma once

#include "framework/BroadcastCallBack.h"
#include "framework/SavedField.h"
#include "framework/Send.h"
#include "framework/Singleton.h"

namespace rw {

// The player's wallet: gold, diamonds, skip-ad tickets, CEO pieces and the gold the dam floors
// produced but the player has not collected yet. Every change is saved at once and announced.
class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  // Save keys: renaming one would make the stored balance unreachable for existing players.
  static constexpr const char* GOLD = "Gold";
  static constexpr const char* DIAMOND = "DIAMOND";
  static constexpr const char* SKIP_AD_TICKET = "SKIP_AD_TICKET";
  static constexpr const char* CEO_PIECE = "CEO_PIECE";
  // Both the balance of a new player and the one ResetAll returns to.
  static constexpr double kStartGold = 200;

  void Init();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  void Update();

  double Gold() const { return m_gold; }
  // Replaces the balance without counting as earning or spending; use AddCoin or MinusCoin when
  // missions should count it.
  void SetGold(double value) { m_gold.Set(value); }
  double Diamond() const { return m_diamond; }
  void SetDiamond(double value) { m_diamond.Set(value); }
  double SkipADTicket() const { return m_skipADTicket; }
  void SetSkipADTicket(double value) { m_skipADTicket.Set(value); }
  double CeoPiece() const { return m_ceoPiece; }
  void SetCeoPiece(double value) { m_ceoPiece.Set(value); }
  double OffsetGold() const { return m_offsetGold; }
  void SetOffsetGold(double value) { m_offsetGold.Set(value); }

  void AddCoin(double money);
  void MinusCoin(double money);
  void AddDiamond(double money);
  void MinusDiamond(double money);
  // Adds to the uncollected gold only; the player's gold changes when it is collected.
  void AddOffsetGain(double money);
  void ResetAll();

  // Seconds since the last automatic collection, counted only while auto-collect is in use.
  float autoTimer = 0;
  float autoDuration = 1;

 private:
  void OnCollectOffsetGold(const MsgArgs& args);
  void OnUseAD(const MsgArgs& args);
  void CollectOffsetGold();

  // Must stay declared above `m_offsetGold`: members are initialised in declaration order, and
  // that field's initialiser reads this pointer.
  const char* OFFSET_GOLD = "OFFSET_GOLD";
  SavedField<double> m_gold{GOLD, kStartGold, [] { Send::SendMsg(SendType::GoldChange); }};
  SavedField<double> m_diamond{DIAMOND, 0, [] { Send::SendMsg(SendType::DiamondChange); }};
  // Asks for the message ahead of the save, as the next two fields do; gold and diamonds keep the
  // field's default order.
  SavedField<double> m_skipADTicket{SKIP_AD_TICKET, 0, [] { Send::SendMsg(SendType::SkipADTicketChange); },
                                    Announce::BeforeSave};
  SavedField<double> m_ceoPiece{CEO_PIECE, 0, [] { Send::SendMsg(SendType::ChangeCEOPiece); },
                                Announce::BeforeSave};
  SavedField<double> m_offsetGold{OFFSET_GOLD, 0, [] { Send::SendMsg(SendType::OffsetGoldChange); },
                                  Announce::BeforeSave};
};

}  // namespace rw
