// The rewarded-ad gate in the running game: entitlements, spin and skip-ad tickets, then a rewarded
// ad with the action's name as placement, else the toast; the interstitial at facility events; the
// daily counts of the capped actions and the entitlement across a restart.
#include <gtest/gtest.h>

#include "framework/CurrencyMgr.h"
#include "framework/WindowMgr.h"
#include "meta/ADHelper.h"
#include "meta/GuideMgr.h"
#include "meta/SpinMgr.h"
#include "sdk/AdsFixture.h"
#include "ui/QVMsgTipWindow.h"
#include "world/WorldMgr.h"

namespace rw::test {
namespace {

using Fill = engine::AdServiceBehaviour::Fill;
using nlohmann::json;

class ADHelperTest : public AdsFixture {
 protected:
  static ADHelper& Gate() { return ADHelper::Instance(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static bool ToastOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "QVMsgTipWindow") != open.end();
  }
  // Asks the gate for `type`; counts the grants in `granted`.
  void Ask(AdType type, bool showPush = true) {
    Gate().CheckShowRewardAD(
        type, [this] { ++granted; }, showPush);
  }
  int granted = 0;
};

TEST_F(ADHelperTest, TheNoAdsEntitlementsGrantAtOnceWithoutTouchingAnyTicket) {
  Wallet().SetSkipADTicket(2);
  SpinMgr::Instance().SetFreeSpinTicket(1);
  for (RemoveADType entitled : {RemoveADType::NoAds, RemoveADType::Plus}) {
    Gate().SetRemoveADType(entitled);
    Ask(AdType::Spin);
    Ask(AdType::Offline);
  }
  EXPECT_EQ(granted, 4);
  EXPECT_EQ(Wallet().SkipADTicket(), 2);
  EXPECT_EQ(SpinMgr::Instance().FreeSpinTicket(), 1);
  EXPECT_TRUE(Gate().IsRemoveRewardAD());
}

TEST_F(ADHelperTest, ASpinSpendsItsSpinTicketFirstThenSkipAdTicketsOtherActionsOnlySkipAdTickets) {
  SpinMgr::Instance().SetFreeSpinTicket(1);
  Wallet().SetSkipADTicket(1);
  game_->ClearMessages();
  Ask(AdType::Spin);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(SpinMgr::Instance().FreeSpinTicket(), 0);
  EXPECT_EQ(Wallet().SkipADTicket(), 1);
  EXPECT_EQ(game_->CountOf(SendType::SpinTicketChange), 1);
  Ask(AdType::Spin);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(Wallet().SkipADTicket(), 0);
  EXPECT_EQ(game_->CountOf(SendType::SkipADTicketChange), 1);

  // Spin tickets serve spins only: with no skip-ad ticket and no ad, nothing is granted.
  SpinMgr::Instance().SetFreeSpinTicket(3);
  Ask(AdType::FreeUpgrade);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(SpinMgr::Instance().FreeSpinTicket(), 3);
  EXPECT_TRUE(ToastOpen());
  EXPECT_EQ(QVMsgTipWindow::Instance()->txtTitle->text, "No Ad Ready!");
}

TEST_F(ADHelperTest, WithoutTicketsAReadyAdIsShownForTheActionAndGrantsOnlyWhenItRewards) {
  StartAds();
  SpinMgr::Instance().SetFreeSpinTicket(2);
  engine::Time::timeScale = 0;  // the game stands still; the ad and its reward run on real time
  Ask(AdType::SkipDamTime);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(TotalEvents(), (std::vector<json>{json{"ad_aa_Reward_Showed", "ad_SkipDamTime_Reward_Showed"}}));
  ASSERT_TRUE(RunUntil([this] { return granted > 0; }, behaviour_.showSeconds + 1));
  EXPECT_EQ(SpinMgr::Instance().FreeSpinTicket(), 2);
  EXPECT_FALSE(ToastOpen());

  // An ad the player closes early grants nothing, and says nothing. (The closed ad reloads on the
  // game's clock.)
  engine::Time::timeScale = 1;
  game_->RunSeconds(1);
  Ask(AdType::SkipDamTime);
  game_->Step(3);
  Service().CloseShowingAd();
  game_->RunSeconds(1);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(ToastOpen());
}

TEST_F(ADHelperTest, AnAdThatFailsToDisplayGrantsNothing) {
  UseService(engine::AdServiceBehaviour::WithFill(Fill::Fail));
  StartAds();
  Ask(AdType::Offline);
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(Ads().IsPlayingAD);
}

TEST_F(ADHelperTest, WithNoAdLoadedThePlayerIsToldAndNothingIsGranted) {
  UseService(engine::AdServiceBehaviour::WithFill(Fill::None));
  StartAds();
  Ask(AdType::Offline);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(ToastOpen());
  EXPECT_TRUE(TotalEvents().empty());
}

TEST_F(ADHelperTest, AFloorUnlockShowsAnInterstitialOnceTheFacadeAllowsIt) {
  Settings().enableOpenIntervalTime = false;
  StartAds();
  auto& floors = WorldMgr::Instance().curWorld->damInfo->infoList;
  GuideMgr::Instance().m_isGuide = true;  // the tutorial runs: nothing, not even a log line
  Gate().CheckShowInterAD(InterAdType::UnlockDam, true);
  EXPECT_FALSE(Logged("Skip Inter!"));
  GuideMgr::Instance().m_isGuide = false;

  Wallet().SetGold(1e9);
  floors.at(0)->TryUnlock();
  EXPECT_EQ(Ads().InterstitialAdCount(), 1);
  EXPECT_EQ(TotalEvents(),
            (std::vector<json>{json{"ad_aa_Interstitial_Showed", "ad_UnlockDam_Interstitial_Showed"}}));
  // The next facility event within the interval only logs the skip.
  Gate().CheckShowInterAD(InterAdType::UnlockDynamo, true);
  EXPECT_TRUE(Logged("【Skip Inter! IsRemoveAD_None:InterTime_False"));
  EXPECT_EQ(Ads().InterstitialAdCount(), 1);
}

TEST_F(ADHelperTest, EveryEntitlementButNoneKeepsInterstitialsAwayWhileRewardsStillNeedATicketOrAnAd) {
  Settings().enableOpenIntervalTime = false;
  StartAds();
  Gate().SetRemoveADType(RemoveADType::NoForceAds);
  EXPECT_FALSE(Gate().CheckCanInter());
  Gate().CheckShowInterAD(InterAdType::PortCollect, true);
  EXPECT_TRUE(Logged("【Skip Inter! IsRemoveAD_NoForceAds:InterTime_True"));
  EXPECT_EQ(Ads().InterstitialAdCount(), 0);
  Ask(AdType::Offline);
  EXPECT_EQ(granted, 0);  // an ad is showing for it
  EXPECT_TRUE(Ads().IsPlayingAD);
  Gate().SetRemoveADType(RemoveADType::None);
  EXPECT_TRUE(Gate().CheckCanInter());
}

TEST_F(ADHelperTest, TimeBoundEntitlementsEndAndTheWindowsAreTold) {
  struct Case {
    RemoveADType held;
    RemoveADType after;
    bool told;
  };
  for (const Case& c : std::vector<Case>{{RemoveADType::NoForceAds7, RemoveADType::None, true},
                                         {RemoveADType::NoAds, RemoveADType::None, true},
                                         {RemoveADType::NoForceAds, RemoveADType::NoForceAds, false},
                                         {RemoveADType::Plus, RemoveADType::Plus, false}}) {
    Gate().SetRemoveADType(c.held);
    game_->ClearMessages();
    Gate().LimitNotAD();
    EXPECT_EQ(Gate().GetRemoveADType(), c.after);
    EXPECT_EQ(game_->CountOf(SendType::ResetLimitRemove), c.told ? 1 : 0);
  }
}

TEST_F(ADHelperTest, CappedActionsCountTowardTheirDailyCaps) {
  game_->ClearMessages();
  Gate().AddRewardPlusCount(AdType::FreeUpgrade_CEO, 4);
  EXPECT_FALSE(Gate().IsMaxRewardPlusCount(AdType::FreeUpgrade_CEO));
  Gate().AddRewardPlusCount(AdType::FreeUpgrade_CEO, 1);
  EXPECT_TRUE(Gate().IsMaxRewardPlusCount(AdType::FreeUpgrade_CEO));
  Gate().AddRewardPlusCount(AdType::Spin, 9);
  EXPECT_FALSE(Gate().IsMaxRewardPlusCount(AdType::Spin));
  Gate().AddRewardPlusCount(AdType::Spin, 1);
  EXPECT_TRUE(Gate().IsMaxRewardPlusCount(AdType::Spin));
  EXPECT_EQ(game_->CountOf(SendType::RewadPlusCountChange), 4);
  // An action without a cap neither counts nor tells anyone.
  Gate().AddRewardPlusCount(AdType::Offline, 50);
  EXPECT_EQ(Gate().GetRewardPlusCount(AdType::Offline), 0);
  EXPECT_FALSE(Gate().IsMaxRewardPlusCount(AdType::Offline));
  EXPECT_EQ(game_->CountOf(SendType::RewadPlusCountChange), 4);
}

TEST_F(ADHelperTest, TheEntitlementTicketsAndCountsSurviveARestart) {
  Gate().SetRemoveADType(RemoveADType::NoForceAds);
  Gate().SetIsBuyBigPackage(true);
  SpinMgr::Instance().SetFreeSpinTicket(2);
  Gate().AddRewardPlusCount(AdType::FreeUpgrade, 3);
  game_->Restart();
  EXPECT_EQ(Gate().GetRemoveADType(), RemoveADType::NoForceAds);
  EXPECT_TRUE(Gate().IsBuyBigPackage());
  EXPECT_EQ(SpinMgr::Instance().FreeSpinTicket(), 2);
  EXPECT_EQ(Gate().GetRewardPlusCount(AdType::FreeUpgrade), 3);
}

}  // namespace
}  // namespace rw::test
