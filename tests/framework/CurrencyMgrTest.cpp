/*
 * These tests pin down the player's balances: their starting values, how they are stored and which
 * messages a change sends. They run on a booted game, call the currency manager directly or send
 * it messages over the bus, then check balances, stored text and the recorded order of messages.
 * Uncollected gold is kept apart from gold until a collect message, a world change or the
 * auto-collect boost moves it over. Most expected sums start from the 200 gold of a new player.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/ADMgr.h"
#include "types/ADType.h"
#include "types/MissionType.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using engine::PlayerPrefs;
using test::GameHarness;

// Asks for the instance on every call, so no test holds a reference across a restart.
CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }

TEST(CurrencyMgrTest, ANewPlayerStartsWith200GoldAndNothingElse) {
  GameHarness game;
  EXPECT_EQ(Wallet().Gold(), 200);
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(Wallet().SkipADTicket(), 0);
  EXPECT_EQ(Wallet().CeoPiece(), 0);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
  EXPECT_EQ(game.CountOf(SendType::GoldChange), 0);  // start-up announces nothing
}

// Each setter's store write and message, in the setter's own order.
struct SetterCase {
  const char* name;
  void (CurrencyMgr::*set)(double);
  const char* key;
  SendType message;
  // True when the store already holds the new value as the message goes out, so a listener that
  // reads the store sees it; false when such a listener still finds the old state.
  bool savesBeforeSending;
};

class CurrencySetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(CurrencySetterTest, SavesAndAnnouncesInItsOrder) {
  const SetterCase& c = GetParam();
  GameHarness game;
  // Stays "unset" if no message arrives at all, which differs from "absent", where the message
  // came before the first write of the key.
  std::string storedWhenAnnounced = "unset";
  Send::RegisterMsg(c.message, BroadcastCallBack(&storedWhenAnnounced, nullptr, [&](const MsgArgs&) {
                      storedWhenAnnounced = PlayerPrefs::GetString(c.key, "absent");
                    }));
  (Wallet().*c.set)(12.5);
  EXPECT_EQ(PlayerPrefs::GetString(c.key), "12.5");
  EXPECT_EQ(storedWhenAnnounced, c.savesBeforeSending ? "12.5" : "absent");

  // The same value again is written and announced again.
  game.ClearMessages();
  (Wallet().*c.set)(12.5);
  EXPECT_EQ(game.CountOf(c.message), 1);

  game.Restart();
  EXPECT_EQ(PlayerPrefs::GetString(c.key), "12.5");
}

INSTANTIATE_TEST_SUITE_P(Setters, CurrencySetterTest,
                         ::testing::Values(SetterCase{"Gold", &CurrencyMgr::SetGold, "Gold",
                                                      SendType::GoldChange, true},
                                           SetterCase{"Diamond", &CurrencyMgr::SetDiamond, "DIAMOND",
                                                      SendType::DiamondChange, true},
                                           SetterCase{"SkipADTicket", &CurrencyMgr::SetSkipADTicket,
                                                      "SKIP_AD_TICKET", SendType::SkipADTicketChange, false},
                                           SetterCase{"CeoPiece", &CurrencyMgr::SetCeoPiece, "CEO_PIECE",
                                                      SendType::ChangeCEOPiece, false},
                                           SetterCase{"OffsetGold", &CurrencyMgr::SetOffsetGold,
                                                      "OFFSET_GOLD", SendType::OffsetGoldChange, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CurrencyMgrTest, SpendingAndEarningFeedTheMissions) {
  GameHarness game;
  // A world other than the first makes the id in the mission message recognisable.
  WorldMgr::Instance().SetCurWorldID(3);
  Wallet().MinusCoin(50);
  EXPECT_EQ(Wallet().Gold(), 150);
  // Earning nothing is not skipped: it sends both messages too, with an amount of 0.
  Wallet().AddCoin(0);
  EXPECT_EQ(game.Sequence({SendType::GoldChange, SendType::MissionValueAdd}),
            (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd, SendType::GoldChange,
                                   SendType::MissionValueAdd}));
  // The arguments are the mission type, the amount and the current world's id. A spent amount is
  // passed as a positive number.
  auto missions = game.MessagesOf(SendType::MissionValueAdd);
  EXPECT_EQ(ArgAt<MissionType>(missions[0].args, 0), MissionType::Spend);
  EXPECT_EQ(ArgAt<double>(missions[0].args, 1), 50.0);
  EXPECT_EQ(ArgAt<int>(missions[0].args, 2), 3);
  EXPECT_EQ(ArgAt<MissionType>(missions[1].args, 0), MissionType::Earn);
  EXPECT_EQ(ArgAt<double>(missions[1].args, 1), 0.0);

  Wallet().MinusDiamond(5);  // no balance test inside, no mission
  EXPECT_EQ(Wallet().Diamond(), -5);
  EXPECT_EQ(game.CountOf(SendType::MissionValueAdd), 2);
}

TEST(CurrencyMgrTest, CollectingMovesTheUncollectedGoldEvenWhenItIsZero) {
  GameHarness game;
  Send::SendMsg(SendType::CollectOffsetGold);
  EXPECT_EQ(
      game.Sequence({SendType::GoldChange, SendType::MissionValueAdd, SendType::OffsetGoldChange}),
      (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd, SendType::OffsetGoldChange}));

  // Uncollected gains add up, and changing the world collects them as well: 200 + 30 + 12 = 242.
  Wallet().AddOffsetGain(30);
  Wallet().AddOffsetGain(12);
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Wallet().Gold(), 242);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
}

TEST(CurrencyMgrTest, OnlyTheStartOfAutoCollectCollects) {
  GameHarness game;
  struct Case {
    bool on;
    ADType type;
    double goldAfter;
  };
  for (Case c : {Case{false, ADType::AutoCollect, 200}, Case{true, ADType::DoubleGain, 200},
                 Case{true, ADType::AutoCollect, 210}}) {
    // Both balances are set anew for each case, since a collection would carry over into the next
    // one. Only the last case, switched on and of the auto-collect type, moves the 10 over and
    // gives 210.
    Wallet().SetGold(200);
    Wallet().SetOffsetGold(10);
    Send::SendMsg(SendType::UseAD, {c.on, c.type});
    EXPECT_EQ(Wallet().Gold(), c.goldAfter);
  }
}

TEST(CurrencyMgrTest, AutoCollectPaysOncePerSecondNotEveryFrame) {
  GameHarness game;
  Wallet().SetOffsetGold(5);
  game.RunSeconds(2);
  EXPECT_EQ(Wallet().Gold(), 200);  // the boost is not running

  // The flag and the remaining time are set directly, so the boost runs without an ad being shown.
  ADMgr::Instance().autoInUse = true;
  ADMgr::Instance().autoTimer = ADMgr::AD_AUTO_DURATION;
  game.ClearMessages();
  game.RunSeconds(0.5);
  EXPECT_EQ(game.CountOf(SendType::GoldChange), 0);
  // This brings the boost to 1.05 seconds, just past the first payout, with a margin so that frame
  // rounding cannot decide the result.
  game.RunSeconds(0.55);
  EXPECT_EQ(game.CountOf(SendType::GoldChange), 1);
  EXPECT_EQ(Wallet().Gold(), 205);
  game.RunSeconds(2);
  // Two more payouts follow by 3.05 seconds. Nothing is left to collect by then, but a collection
  // of zero still announces gold.
  EXPECT_EQ(game.CountOf(SendType::GoldChange), 3);
}

TEST(CurrencyMgrTest, ResetKeepsTicketsAndPieces) {
  GameHarness game;
  // Every balance gets a value unlike its starting one, so a balance that was reset can be told
  // from one that was kept.
  Wallet().SetGold(1e9);
  Wallet().SetDiamond(40);
  Wallet().SetSkipADTicket(3);
  Wallet().SetCeoPiece(7);
  Wallet().SetOffsetGold(99);
  game.ClearMessages();
  Wallet().ResetAll();
  EXPECT_EQ(
      game.Sequence({SendType::GoldChange, SendType::DiamondChange, SendType::OffsetGoldChange}),
      (std::vector<SendType>{SendType::GoldChange, SendType::DiamondChange, SendType::OffsetGoldChange}));
  EXPECT_EQ(Wallet().Gold(), 200);
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
  EXPECT_EQ(Wallet().SkipADTicket(), 3);
  EXPECT_EQ(Wallet().CeoPiece(), 7);
}

TEST(CurrencyMgrTest, UncollectedGoldIsReadBackAfterARestart) {
  GameHarness game;
  Wallet().AddOffsetGain(75);
  game.Restart();
  EXPECT_EQ(Wallet().OffsetGold(), 75);
  Send::SendMsg(SendType::CollectOffsetGold);
  // The restart neither pays out the 75 nor drops it; the collect message then adds it to the 200.
  EXPECT_EQ(Wallet().Gold(), 275);
}

TEST(CurrencyMgrTest, ADamagedGoldValueStartsTheGameWithTheDefault) {
  GameHarness game;
  // Text that is no number falls back to the starting 200 and leaves a log entry with the key. The
  // valid diamond value beside it is still read, so one bad entry does not cost the player the
  // others.
  PlayerPrefs::SetString("Gold", "lots");
  PlayerPrefs::SetString("DIAMOND", "12");
  game.Restart();
  EXPECT_EQ(Wallet().Gold(), 200);
  EXPECT_EQ(Wallet().Diamond(), 12);
  EXPECT_TRUE(game.log().Contains("Gold"));
}

}  // namespace
}  // namespace rw
