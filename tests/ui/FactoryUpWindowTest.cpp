// The factory upgrade window in the running game: a row per upgrade of the current world with the
// world's vehicle names and icons, a paid level by a tap, the value text without its step at the
// top, and the close button.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "ui/FactoryUpWindow.h"

namespace rw {
namespace {

// Boots the game, opens the window and compares what its three rows show with the upgrade objects
// behind them. Row(i) and Upgrade(i) share one index, so the window's rows and the current world's
// upgrade list must keep the same order. The tests set gold or levels through the managers, tap
// the buttons, then read back texts, levels and recorded sounds.
class FactoryUpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    game.RunSeconds(1);
    WindowMgr::Instance().OpenWindow<FactoryUpWindow>();
    game.RunSeconds(0.5);
    window = FactoryUpWindow::Instance();
    ASSERT_NE(window, nullptr);
    // A fatal failure in SetUp skips the test body, so the tests can index rows 0 to 2 without
    // checking again.
    ASSERT_EQ(window->viewList.size(), 3u);
  }
  static FactoryUpgradeInfo& Upgrade(int row) { return *FactoryUpgradeMgr::Instance().GetCurList().at(row); }
  FactoryUpItemView& Row(int row) const { return *window->viewList.At(row); }
  static bool Shown(const engine::GameObject* object) { return object->activeInHierarchy(); }

  test::GameHarness game;
  FactoryUpWindow* window = nullptr;
};

TEST_F(FactoryUpWindowTest, RowsNameTheWorldsVehiclesAndShowLevelValueAndPrice) {
  EXPECT_EQ(Row(0).txtTitle->text, "Product Value");
  EXPECT_EQ(Row(1).txtTitle->text, "Truck");
  EXPECT_EQ(Row(2).txtTitle->text, "Forklift");
  EXPECT_EQ(Row(1).imgIcon->sprite, "truck_Normal");
  EXPECT_EQ(Row(0).imgIcon->sprite, "factory_income");
  EXPECT_FALSE(Row(0).extraIcon->gameObject()->activeSelf());
  EXPECT_TRUE(Row(2).extraIcon->gameObject()->activeSelf());
  EXPECT_EQ(Row(1).txtLevel->text, "LV " + std::to_string(Upgrade(1).Level()));
  // The cast drops any fraction before the text is built. The bracket holds the step to the next
  // level, here 6.
  EXPECT_EQ(Row(1).txtDesc->text,
            "Capacity:" + std::to_string(static_cast<int>(Upgrade(1).GetValue())) + "(+6)");
  EXPECT_FALSE(Shown(Row(1).max));
}

TEST_F(FactoryUpWindowTest, ATapBuysALevelWhenTheGoldCoversItAndTheTopLevelDropsTheStep) {
  FactoryUpgradeInfo& forklift = Upgrade(2);
  // Kept as a number because forklift is a live reference whose level moves with the purchase.
  const int level = forklift.Level();
  CurrencyMgr::Instance().SetGold(0);
  // The tap itself must land even with no gold; it is the purchase behind it that is refused,
  // without a sound.
  ASSERT_TRUE(game.Tap(Row(2).btnUpgrade->transform()));
  EXPECT_EQ(forklift.Level(), level);
  EXPECT_TRUE(game.played().SoundsOf("UpgradeBtn").empty());

  const double cost = forklift.GetCost();
  // The cost is read before buying, since it belongs to the current level. One gold more than that
  // covers it.
  CurrencyMgr::Instance().SetGold(cost + 1);
  ASSERT_TRUE(game.Tap(Row(2).btnUpgrade->transform()));
  EXPECT_EQ(forklift.Level(), level + 1);
  EXPECT_EQ(game.played().SoundsOf("UpgradeBtn").size(), 1u);
  EXPECT_EQ(Row(2).txtLevel->text, "LV " + std::to_string(level + 1));

  forklift.SetLevel(forklift.refFactoryUpgrade->MaxLv);
  CurrencyMgr::Instance().SetGold(1);
  // The test runs no frames after the level change, so the row must already be redrawn by the time
  // these calls return.
  EXPECT_TRUE(Shown(Row(2).max));
  EXPECT_EQ(Row(2).txtDesc->text, "Capacity:" + std::to_string(forklift.refFactoryUpgrade->MaxLv + 2));
}

TEST_F(FactoryUpWindowTest, TheCloseButtonClosesTheWindowAndReturnsItsRows) {
  ASSERT_TRUE(game.Tap(window->btnClose->transform()));
  game.RunSeconds(0.5);
  const auto& open = WindowMgr::Instance().openList;
  // The open list holds window names, so reaching end() means the window is no longer listed.
  EXPECT_EQ(std::find(open.begin(), open.end(), "FactoryUpWindow"), open.end());
  EXPECT_EQ(window->viewList.size(), 0u);
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
}

}  // namespace
}  // namespace rw
