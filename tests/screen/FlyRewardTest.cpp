// The floating bonus in the running game: the bubble comes after a minute of income, wanders, leaves
// after 30 s or is tapped, and its offer pays through the rewarded-ad gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/items/FxCoinProxy.h"
#include "engine/services/AdMediationService.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "meta/ADMgr.h"
#include "meta/BoostMgr.h"
#include "types/ADType.h"
#include "types/CurrencyType.h"
#include "types/ProfitType.h"
#include "types/UpgradeType.h"
#include "ui/FlyRewardWindow.h"
#include "ui/MainWindow.h"
#include "ui/TopDataWindow.h"
#include "world/UpgradeInfo.h"
#include "world/UpgradeMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::GameHarness;
using test::Wallet;
using test::Worlds;

constexpr const char* kBubble = "MainWindow/Root/FlyReward/Button";

class FlyRewardTest : public ::testing::Test {
 protected:
  // No ad ever fills (the ads start a second into the game), so an offer is paid by a skip-ad
  // ticket or not at all.
  FlyRewardTest() {
    engine::AdMediationService::SetBehaviourOverride(
        engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::None));
  }
  ~FlyRewardTest() override { engine::AdMediationService::SetBehaviourOverride(std::nullopt); }

  static FlyRewardProxy& Bubble() { return *MainWindow::Instance()->flyRewardProxy; }
  static bool BubbleShown() { return Bubble().ItemGO->activeSelf(); }
  static FlyRewardWindow& Offer() { return *FlyRewardWindow::Instance(); }
  static bool OfferOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "FlyRewardWindow") != open.end();
  }
  static bool Shown(const engine::Component* control) { return control->gameObject()->activeSelf(); }

  // The start world earning from its first floor, with no bubble yet.
  void Earn() {
    test::EarnFrom(0, 1, 0);
    ASSERT_GT(Worlds().SecondIncome(), 0);
  }

  // Opens the offer of `type` as a tapped bubble would, and lets it grow in.
  void OpenOffer(FlyRewardType type, double amount) {
    FlyRewardWindow::OpenWindow(type, amount);
    game_.RunSeconds(0.5);
  }

  GameHarness game_;
};

TEST_F(FlyRewardTest, ABubbleComesAfterAMinuteOfIncomeWandersAndLeavesThirtySecondsLater) {
  // Time without income does not count.
  game_.RunSeconds(90);
  EXPECT_EQ(game_.CountOf(SendType::ShowFlyReward), 0);
  EXPECT_EQ(MainWindow::GetFlyReward(), 0);

  Earn();
  game_.RunSeconds(59);
  EXPECT_EQ(game_.CountOf(SendType::ShowFlyReward), 0);
  EXPECT_FALSE(BubbleShown());
  game_.RunSeconds(1.1);
  ASSERT_EQ(game_.CountOf(SendType::ShowFlyReward), 1);
  EXPECT_TRUE(BubbleShown());
  EXPECT_TRUE(BoostMgr::Instance().IsShowFly);
  // It enters from the right of the screen and keeps moving.
  EXPECT_GT(Bubble().Position().x, 2);
  game_.RunSeconds(2);
  const float afterEntry = Bubble().Position().x;
  EXPECT_LE(afterEntry, 2.01f);
  game_.RunSeconds(3);
  EXPECT_NE(Bubble().Position().x, afterEntry);
  EXPECT_TRUE(Bubble().IsMoving());

  // Untapped, it leaves once its 30 s are up, and the clock starts again only then.
  game_.RunSeconds(24);
  EXPECT_TRUE(BubbleShown());
  game_.ClearMessages();
  game_.RunSeconds(3.5);
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(game_.CountOf(SendType::HideFlyReward), 1);
  EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
  EXPECT_FALSE(Bubble().IsMoving());
  game_.RunSeconds(58);
  EXPECT_EQ(game_.CountOf(SendType::ShowFlyReward), 0);
  game_.RunSeconds(2);
  EXPECT_EQ(game_.CountOf(SendType::ShowFlyReward), 1);
}

TEST_F(FlyRewardTest, WhileBothBoostsRunTheTappedBubbleOffersFreeCashFrozenAtTheTapAndPaidThroughTheGate) {
  Earn();
  Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
  Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
  game_.RunSeconds(63);
  ASSERT_TRUE(BubbleShown());
  EXPECT_EQ(Bubble().curRewardType, FlyRewardType::Coin);
  for (const engine::Transform* model : Bubble().rewardModelList) {
    EXPECT_EQ(model->gameObject()->activeSelf(), model->gameObject()->name() == "Bonus_3")
        << model->gameObject()->name();
  }
  const double atTap = MainWindow::GetFlyReward();
  ASSERT_GT(atTap, 0);
  game_.ClearMessages();
  ASSERT_TRUE(game_.Tap(kBubble));
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(game_.CountOf(SendType::HideFlyReward), 1);
  game_.RunSeconds(0.5);
  ASSERT_TRUE(OfferOpen());
  EXPECT_EQ(Offer().txtTitle->text, "Free Cash");
  EXPECT_EQ(Offer().txtReward->text, ToolMgr::Instance().ACNum(atTap, false, 3));
  EXPECT_TRUE(Shown(Offer().btnCollect));
  EXPECT_FALSE(Shown(Offer().btnBoost));
  EXPECT_FALSE(Shown(Offer().btnAutoCollect));

  // No ad and no ticket: nothing is paid and the offer stays.
  const double gold = Wallet().Gold();
  ASSERT_TRUE(game_.Tap("FlyRewardWindow/Root/BG/btnCollect"));
  EXPECT_TRUE(game_.log().Contains("No Ad Ready!"));
  EXPECT_EQ(Wallet().Gold(), gold);
  EXPECT_TRUE(OfferOpen());

  // Income that grows meanwhile does not change what the offer pays.
  test::EarnFrom(0, 5, 0);
  ASSERT_GT(MainWindow::GetFlyReward(), atTap);
  Wallet().SetSkipADTicket(1);
  game_.ClearMessages();
  game_.RunSeconds(0.2);
  ASSERT_TRUE(game_.Tap("FlyRewardWindow/Root/BG/btnCollect"));
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold + atTap);
  EXPECT_EQ(Wallet().SkipADTicket(), 0);
  const auto flights = game_.MessagesOf(SendType::ShowFlyCoin);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(ArgAt<CurrencyType>(flights[0].args, 0), CurrencyType::Gold);
  EXPECT_EQ(ArgAt<int>(flights[0].args, 2), 10);
  EXPECT_FALSE(ArgAt<bool>(flights[0].args, 3));
  // The ten gold icons are up at once and end at the gold counter.
  const auto coins = [] {
    std::vector<FxCoinProxy*> up;
    for (engine::Transform* child : TopDataWindow::Instance()->transform()->children()) {
      auto* coin = child->GetComponent<FxCoinProxy>();
      if (coin != nullptr && child->gameObject()->activeSelf()) up.push_back(coin);
    }
    return up;
  };
  const std::vector<FxCoinProxy*> flying = coins();
  ASSERT_EQ(flying.size(), 10u);
  game_.RunSeconds(0.5);
  EXPECT_FALSE(OfferOpen());
  game_.RunSeconds(10);
  EXPECT_TRUE(coins().empty());
  const engine::Vector3 counter = Util::GetControlPos(TopDataWindow::Instance()->imgGold->transform());
  for (const FxCoinProxy* coin : flying)
    EXPECT_LT(engine::Vector3::Distance(coin->transform()->position(), counter), 0.5f);
}

TEST_F(FlyRewardTest, TheBoostOffersStartTheirBonusAndItsCountdownAndClosingPaysNothing) {
  Earn();
  const double income = Worlds().SecondIncome();
  CounterPanel& counters = *MainWindow::Instance()->topPanelProxy->timePanelProxy;

  OpenOffer(FlyRewardType::DoubleGain, 0);
  EXPECT_EQ(Offer().txtTitle->text, "Double Gain");
  EXPECT_FALSE(Shown(Offer().txtReward));
  EXPECT_TRUE(Offer().boostImg->activeSelf());
  EXPECT_TRUE(Shown(Offer().btnBoost));
  Wallet().SetSkipADTicket(2);
  ASSERT_TRUE(game_.Tap("FlyRewardWindow/Root/BG/btnBoost"));
  EXPECT_TRUE(ADMgr::Instance().doubleInUse);
  EXPECT_GT(Worlds().SecondIncome(), income);
  game_.RunSeconds(1.5);
  EXPECT_TRUE(counters.boost->activeSelf());
  EXPECT_EQ(counters.txtBoost->text, "02:58");

  OpenOffer(FlyRewardType::AutoCollect, 0);
  EXPECT_EQ(Offer().txtTitle->text, "AUTO COLLECT");
  EXPECT_FALSE(Offer().boostImg->activeSelf());
  ASSERT_TRUE(game_.Tap("FlyRewardWindow/Root/BG/btnAutoCollect"));
  EXPECT_TRUE(ADMgr::Instance().autoInUse);
  game_.RunSeconds(1.5);
  EXPECT_TRUE(counters.doubleGain->activeSelf());
  EXPECT_EQ(counters.txtDoubleGain->text, "04:58");

  // Double gain ends after its three minutes, its row with it; auto collect runs on.
  game_.ClearMessages();
  game_.RunSeconds(178);
  EXPECT_FALSE(ADMgr::Instance().doubleInUse);
  EXPECT_FALSE(counters.boost->activeSelf());
  EXPECT_TRUE(ADMgr::Instance().autoInUse);
  EXPECT_DOUBLE_EQ(Worlds().SecondIncome(), income);

  // Closing an offer grants nothing and needs no ad.
  const double tickets = Wallet().SkipADTicket();
  OpenOffer(FlyRewardType::Coin, 1e6);
  const double gold = Wallet().Gold();
  ASSERT_TRUE(game_.Tap("FlyRewardWindow/Root/BG/btnClose"));
  game_.RunSeconds(0.5);
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(Wallet().SkipADTicket(), tickets);
  EXPECT_LT(Wallet().Gold(), gold + 1e6);
}

// The research line of a kind among the global ones.
UpgradeInfo& EpicLine(ProfitType type) {
  for (UpgradeInfo* line : UpgradeMgr::Instance().GetTypeList(UpgradeType::Epic)) {
    if (line->refUpgrade->ProfitType == type) return *line;
  }
  throw std::runtime_error("no global research line of that kind");
}

TEST_F(FlyRewardTest, AGrantRestartsItsBonusAtFullLengthAndResearchLengthensOnlyTheNextGrant) {
  ADMgr& boosts = ADMgr::Instance();
  Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
  game_.RunSeconds(150);
  EXPECT_NEAR(boosts.doubleTimer, 30, 0.1);
  Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
  EXPECT_FLOAT_EQ(boosts.doubleTimer, ADMgr::AD_DOUBLE_DURATION);

  // The world's own bonuses leave these timers alone.
  Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
  EXPECT_FLOAT_EQ(boosts.doubleTimer, ADMgr::AD_DOUBLE_DURATION);
  EXPECT_FALSE(boosts.autoInUse);

  // A minute more per research level, from the next grant on.
  EpicLine(ProfitType::BoostTime).Upgrade(true, 1);
  EpicLine(ProfitType::AutoCollectTime).Upgrade(true, 2);
  EXPECT_FLOAT_EQ(boosts.doubleTimer, ADMgr::AD_DOUBLE_DURATION);
  Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
  Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
  EXPECT_FLOAT_EQ(boosts.doubleTimer, 240);
  EXPECT_FLOAT_EQ(boosts.autoTimer, 420);

  // An off from anyone ends a bonus at once; a restart ends them all.
  Send::SendMsg(SendType::UseAD, {false, ADType::DoubleGain});
  EXPECT_FALSE(boosts.doubleInUse);
  game_.Restart();
  EXPECT_FALSE(ADMgr::Instance().autoInUse);
  EXPECT_FLOAT_EQ(ADMgr::Instance().autoTimer, 0);
}

TEST_F(FlyRewardTest, TheWorldResetSendsTheBubbleAwayAndAReopenedWindowShowsItAgain) {
  Earn();
  game_.RunSeconds(61);
  ASSERT_TRUE(BubbleShown());
  WindowMgr::Instance().CloseWindow<MainWindow>();
  game_.RunSeconds(1);
  WindowMgr::Instance().OpenWindow<MainWindow>();
  game_.RunSeconds(1);
  EXPECT_TRUE(BubbleShown());

  game_.ClearMessages();
  Send::SendMsg(SendType::ResetFinishInit);
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(game_.CountOf(SendType::HideFlyReward), 1);
  EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
}

}  // namespace
}  // namespace rw
