// The service-station panels of the lock world, tapped as a player does through the camera: buying
// a station, its countdown, collecting with fly coins, and the panel letting go when the world changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "facilities/lock/ServiceInfo.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "types/CurrencyType.h"
#include "ui/WorldPanelFixture.h"

namespace rw {
namespace {

using engine::Transform;
using test::GameHarness;

constexpr int kLock = 2;
constexpr const char* kBuy = "DynamoUnlockUI/BG/btnUpgrade";
constexpr const char* kCollect = "DynamoUI/Canvas/btnCollect";

std::string Amount(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

ServiceItemInfo& Station(int index) {
  return *WorldMgr::Instance().GetWorld(kLock)->serviceInfo->InfoList().at(index);
}

class ServicePanelTest : public test::WorldPanelFixture {
 protected:
  // The lock world with two lanes open, so its first station waits to be bought.
  ServicePanelTest() {
    test::SaveOpenFloors(kLock, 2, 1);
    test::RestartIn(game, kLock);
    LookAt(0);
  }

  Transform* Panel(int index) const override {
    engine::GameObject* panel = test::Scene().Service().GetItemView(index)->Panel().itemGO();
    return panel != nullptr ? panel->transform() : nullptr;
  }
};

TEST_F(ServicePanelTest, BuyingByTapStartsTheCountdownAndCollectingFliesTenCoins) {
  ServiceItemInfo& station = Station(0);
  ASSERT_EQ(station.State(), UnlockState::WaitUnlock);
  const double price = station.GetUnlockCost();
  EXPECT_TRUE(Shown(0, "DynamoUnlockUI"));
  EXPECT_FALSE(Shown(0, "DynamoUI"));
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/btnUpgrade/Text"), Amount(price));
  // A station has no title of its own: the template's word stays.
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/txtTitle"), "UNLOCK");

  SetGold(price - 1);
  ExpectPaint(0, kBuy, "#B7B7B7FF", "#6F6F6FFF");
  ASSERT_TRUE(Tap(0, kBuy));
  EXPECT_EQ(station.State(), UnlockState::WaitUnlock);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), price - 1);

  SetGold(price);
  ExpectPaint(0, kBuy, "#AE23FFFF", "#8926C3FF");
  game.played().Clear();
  game.ClearMessages();
  ASSERT_TRUE(Tap(0, kBuy));
  ASSERT_EQ(station.State(), UnlockState::Unlock);
  EXPECT_EQ(game.CountOf(SendType::UnlockService), 1);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  EXPECT_FALSE(Shown(0, "DynamoUnlockUI"));
  EXPECT_TRUE(Shown(0, "DynamoUI"));
  EXPECT_TRUE(test::Scene()
                  .Service()
                  .GetItemView(0)
                  ->ItemGO()
                  ->transform()
                  ->Find("Unlock")
                  ->gameObject()
                  ->activeSelf());
  ExpectPaint(0, kCollect, "#B7B7B7FF", "#6F6F6FFF");

  game.RunSeconds(20.5);
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/FillBG/txtEarn"),
            ToolMgr::Instance().GetTimeDesc(station.GetLeftTime(), true));
  game.RunSeconds(40);
  const double waiting = station.CurGain();
  ASSERT_GT(waiting, 0);
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/txtNum"), Amount(waiting));
  EXPECT_TRUE(Shown(0, "DynamoUI/Canvas/imgTip"));
  ExpectPaint(0, kCollect, "#FFB900FF", "#F47101FF");

  const double gold = CurrencyMgr::Instance().Gold();
  ASSERT_NO_FATAL_FAILURE(ExpectCollectPays(0, kCollect, waiting));
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/txtNum"), Amount(0));
  EXPECT_FALSE(Shown(0, "DynamoUI/Canvas/imgTip"));

  // With nothing waiting a tap does nothing a player would notice.
  game.RunSeconds(0.2);
  game.played().Clear();
  game.ClearMessages();
  ASSERT_TRUE(Tap(0, kCollect));
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + waiting);
  EXPECT_TRUE(game.played().sounds().empty());
  EXPECT_EQ(game.CountOf(SendType::ShowFlyCoin), 0);
  EXPECT_FLOAT_EQ(At(0, kCollect)->localScale().x, 1.0f);
}

// Leaving the lock world lets go of its stations; coming back shows each one bound once, so one
// tap buys once and the stations' callbacks reach only the panels that show them.
TEST_F(ServicePanelTest, LeavingTheWorldUnbindsThePanelsAndReturningBindsThemOnce) {
  ServiceItemInfo& station = Station(0);
  test::SaveOpenFloors(1, 2, 1);
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  ASSERT_NE(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  EXPECT_TRUE(station.refreshTimeAction.empty());
  EXPECT_TRUE(station.refreshGainAction.empty());
  EXPECT_TRUE(station.unlockAction.empty());
  EXPECT_EQ(test::Scene().Service().GetItemView(0)->ItemGO(), nullptr);

  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  LookAt(0);
  SetGold(station.GetUnlockCost() * 2);
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kBuy));
  ASSERT_EQ(station.State(), UnlockState::Unlock);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), station.GetUnlockCost());
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
}

}  // namespace
}  // namespace rw
