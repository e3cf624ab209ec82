// The tow boats and the gold dolphin of the lock world's harbour, played as a player does: the tow
// boats wear the fleet's model rank at their berths, and the gold dolphin, shown once a tow boat is
// owned, is hired by a tap on its ad button for the length of its countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/RobotAutoRotateProxy.h"
#include "actors/boats/GoldDolphinProxy.h"
#include "actors/boats/PullBoatProxy.h"
#include "facilities/lock/PullInfo.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "framework/CurrencyMgr.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "sdk/AdsFixture.h"
#include "types/ADType.h"
#include "ui/WorldPanelFixture.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Transform;

constexpr int kLock = 2;
constexpr const char* kHire = "ADSUnlockUI/btnUnlock";

PullItemInfo& Line(PullType type) { return *PullMgr::Instance().GetItemInfo(kLock, type); }
PullInfo& Harbour() { return *WorldMgr::Instance().GetWorld(kLock)->pullInfo; }
PullView& HarbourView() { return test::Scene().Pull(); }
GoldDolphinProxy& Dolphin() { return *HarbourView().Dolphin(); }

// The index of the one model shown under "Model", or -1 when none or several are.
int ShownModel(const PullBoatProxy& boat) {
  const Transform* models = boat.transform()->Find("Model");
  int shown = -1;
  for (int i = 0; i < models->childCount(); ++i) {
    if (!models->GetChild(i)->gameObject()->activeSelf()) continue;
    if (shown >= 0) return -1;
    shown = i;
  }
  return shown;
}

bool HireButtonShown() { return Dolphin().transform()->Find("ADSUnlockUI")->gameObject()->activeSelf(); }

class TowBoatTest : public test::WorldPanelFixture {
 protected:
  TowBoatTest() {
    test::SaveOpenFloors(kLock, 1, 5);
    test::RestartIn(game, kLock);
  }
  Transform* Panel(int) const override { return Dolphin().transform(); }

  // Buys tow boats through the Count line until the harbour holds `count`.
  static void OwnTowBoats(int count) {
    while (Harbour().unlockCount < count) ASSERT_TRUE(Line(PullType::Count).TryUpgrade(true));
  }
  // The countdown of the current world's gold dolphin ends at the next frame.
  void EndTheHire() {
    WorldMgr::Instance().curWorld->goldDolphinTimer = 0.001f;
    game.Step();
  }
};

TEST_F(TowBoatTest, TowBoatsLieAtTheirBerthsWearingTheFleetsRankWhichOnlyTheSpeedAndProfitLinesChange) {
  OwnTowBoats(3);
  ASSERT_EQ(HarbourView().PortCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    PullBoatProxy& boat = *HarbourView().BoatAt(i);
    EXPECT_EQ(boat.state, PullBoatState::Idle);
    EXPECT_EQ(ShownModel(boat), 0);
    EXPECT_FALSE(boat.transform()->Find("wave")->gameObject()->activeSelf());
    EXPECT_FALSE(boat.GetComponent<RobotAutoRotateProxy>()->enabled());
  }

  struct Case {
    PullType line;
    int speedLevel;  // before the purchase
    int profitLevel;
    int modelAfter;  // of the berths that follow the purchase: for Count, only the new one
  };
  // The levels are set without a message first, so only the purchase can re-select the model.
  for (const Case& c : {Case{PullType::Count, 5, 5, 2}, Case{PullType::Speed, 3, 0, 1},
                        Case{PullType::Profit, 5, 4, 2}, Case{PullType::Speed, 14, 15, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.line));
    Line(PullType::Speed).SetLevel(c.speedLevel);
    Line(PullType::Profit).SetLevel(c.profitLevel);
    const int before = ShownModel(*HarbourView().BoatAt(0));
    const int berths = HarbourView().PortCount();
    CurrencyMgr::Instance().SetGold(Line(c.line).GetCost() + 1);
    ASSERT_TRUE(Line(c.line).TryUpgrade(false));
    for (int i = 0; i < berths; ++i) {
      EXPECT_EQ(ShownModel(*HarbourView().BoatAt(i)), c.line == PullType::Count ? before : c.modelAfter) << i;
    }
    // A berth added by the purchase wears the rank of the moment.
    if (c.line == PullType::Count) {
      EXPECT_EQ(ShownModel(*HarbourView().BoatAt(berths)), c.modelAfter);
    }
  }
  EXPECT_EQ(ShownModel(*HarbourView().BoatAt(3)), 4);
}

TEST_F(TowBoatTest, TheGoldDolphinShowsWithTheFirstTowBoatAndAHireLastsItsCountdown) {
  EXPECT_FALSE(Dolphin().gameObject()->activeSelf());
  OwnTowBoats(1);
  EXPECT_TRUE(Dolphin().gameObject()->activeSelf());
  EXPECT_EQ(Dolphin().state, PullBoatState::Idle);
  ASSERT_TRUE(HireButtonShown());

  LookAt(0);
  CurrencyMgr::Instance().SetSkipADTicket(1);
  game.ClearMessages();
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kHire));
  const auto hires = game.MessagesOf(SendType::UseAD);
  ASSERT_EQ(hires.size(), 1u);
  EXPECT_TRUE(ArgAt<bool>(hires[0].args, 0));
  EXPECT_EQ(ArgAt<ADType>(hires[0].args, 1), ADType::GoldDolphin);
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  EXPECT_TRUE(WorldMgr::Instance().curWorld->goldDolphinInUse);
  EXPECT_TRUE(Dolphin().InUse());
  EXPECT_FALSE(HireButtonShown());
  EXPECT_GT(game.CountOf(SendType::RefreshADCount), 0);

  // The end of the countdown only clears the flag: the button waits for the dolphin's next bind.
  game.ClearMessages();
  EndTheHire();
  const auto ends = game.MessagesOf(SendType::UseAD);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ArgAt<bool>(ends[0].args, 0));
  EXPECT_FALSE(Dolphin().InUse());
  EXPECT_FALSE(HireButtonShown());

  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  EXPECT_TRUE(Dolphin().gameObject()->activeSelf());
  EXPECT_FALSE(Dolphin().InUse());
  EXPECT_TRUE(HireButtonShown());
}

TEST_F(TowBoatTest, AHireRunningWhenTheWorldIsLeftStillRunsWhenItComesBackButNotAfterARestart) {
  OwnTowBoats(1);
  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  EXPECT_TRUE(Dolphin().InUse());
  EXPECT_FALSE(HireButtonShown());
  // The hire lives in memory only.
  game.Restart();
  EXPECT_FALSE(Dolphin().InUse());
  EXPECT_TRUE(HireButtonShown());
}

// A hire through a real rewarded ad: nothing until the ad has rewarded the player.
class GoldDolphinAdTest : public test::AdsFixture {};

TEST_F(GoldDolphinAdTest, TheHireStartsOnlyWhenTheAdRewards) {
  test::SaveOpenFloors(kLock, 1, 5);
  test::RestartIn(*game_, kLock);
  StartAds();
  while (Harbour().unlockCount < 1) ASSERT_TRUE(Line(PullType::Count).TryUpgrade(true));
  game_->ClearMessages();
  Dolphin().transform()->Find(kHire)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(game_->CountOf(SendType::UseAD), 0);
  EXPECT_TRUE(HireButtonShown());
  ASSERT_TRUE(RunUntil([this] { return game_->CountOf(SendType::UseAD) > 0; }, behaviour_.showSeconds + 1));
  EXPECT_TRUE(Dolphin().InUse());
  EXPECT_FALSE(HireButtonShown());
  ASSERT_FALSE(TotalEvents().empty());
  EXPECT_EQ(TotalEvents().front(), (nlohmann::json{"ad_aa_Reward_Showed", "ad_GoldDolphin_Reward_Showed"}));
}

}  // namespace
}  // namespace rw
