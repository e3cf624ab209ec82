// The tow-boat upgrade window, opened from the tow-boat panel's upgrade button as a player does:
// one row per tow-boat line with its icon, badge, level, value and price; a tap buys a level with
// gold, the ad button gives one level for a rewarded ad; the rows stay made across openings.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Format.h"
#include "facilities/lock/PullInfo.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/ToolMgr.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "ui/BoatUpWindow.h"
#include "ui/MainWindow.h"
#include "ui/WorldPanelFixture.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Transform;

constexpr int kLock = 2;
constexpr const char* kUpgrade = "BoatUpUI/btnUpgrade";

PullItemInfo& Line(PullType type) { return *PullMgr::Instance().GetItemInfo(kLock, type); }
PullInfo& Harbour() { return *WorldMgr::Instance().GetWorld(kLock)->pullInfo; }

bool WindowOpen(const char* window = "BoatUpWindow") {
  const auto& open = WindowMgr::Instance().openList;
  return std::find(open.begin(), open.end(), window) != open.end();
}

class BoatUpWindowTest : public test::WorldPanelFixture {
 protected:
  BoatUpWindowTest() {
    // A well-paying first lane, so the free-cash reward outgrows the first prices.
    test::SaveOpenFloors(kLock, 1, 25);
    test::RestartIn(game, kLock);
  }
  Transform* Panel(int) const override {
    engine::GameObject* panel = test::Scene().Pull().Panel().itemGO();
    return panel != nullptr ? panel->transform() : nullptr;
  }
  // Buys the first tow boat, then opens the window from the panel.
  void Open() {
    if (Harbour().unlockCount == 0) {
      ASSERT_TRUE(Line(PullType::Count).TryUpgrade(true));
    }
    LookAt(0);
    ASSERT_TRUE(Shown(0, kUpgrade));
    ASSERT_TRUE(Tap(0, kUpgrade));
    game.RunSeconds(0.5);
    ASSERT_TRUE(WindowOpen());
    window = BoatUpWindow::Instance();
    ASSERT_EQ(window->Rows().size(), 3u);
  }
  BoatUpItemView& Row(int row) const { return *window->Rows().at(row); }
  bool ADShown(int row) const { return Row(row).btnAD->gameObject()->activeSelf(); }

  BoatUpWindow* window = nullptr;
};

TEST_F(BoatUpWindowTest, TheUpgradeButtonComesWithTheFirstTowBoatAndItsDotWithAnAffordableLine) {
  EXPECT_FALSE(Shown(0, "BoatUpUI"));
  SetGold(0);
  ASSERT_TRUE(Line(PullType::Count).TryUpgrade(true));
  EXPECT_TRUE(Shown(0, "BoatUpUI"));
  EXPECT_FALSE(Shown(0, "BoatUpUI/Tip"));
  SetGold(Line(PullType::Profit).GetCost());
  EXPECT_TRUE(Shown(0, "BoatUpUI/Tip"));
  game.played().Clear();
  Open();
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  // The panel keeps its button while the window is open.
  EXPECT_TRUE(Shown(0, "BoatUpUI"));
}

TEST_F(BoatUpWindowTest, RowsShowEachLinesIconBadgeLevelValueAndPrice) {
  Line(PullType::Speed).SetLevel(4);
  Open();
  struct Case {
    PullType line;
    const char* icon;
    const char* badge;  // none: hidden
    const char* title;
    std::string desc;
  };
  for (const Case& c :
       {Case{PullType::Count, "tug_count", "tug_small_count", "Tugboats", "Tugboats: 1"},
        Case{PullType::Speed, "tug_speed", "tug_small_speed", "Towing Speed", "Towing speed: 140%"},
        Case{PullType::Profit, "tug_profit", nullptr, "Towing Profit", "Towing profit: 120%"}}) {
    const int index = static_cast<int>(c.line);
    SCOPED_TRACE(index);
    const BoatUpItemView& row = Row(index);
    EXPECT_EQ(row.info, &Line(c.line));
    EXPECT_EQ(row.imgIcon->sprite, c.icon);
    EXPECT_EQ(row.extraIcon->gameObject()->activeSelf(), c.badge != nullptr);
    if (c.badge != nullptr) {
      EXPECT_EQ(row.extraIcon->sprite, c.badge);
    }
    EXPECT_EQ(row.extraIcon->color, engine::Color::black());
    EXPECT_EQ(row.txtTitle->text, c.title);
    EXPECT_EQ(row.txtDesc->text, c.desc);
    EXPECT_EQ(row.txtLevel->text, "LV " + std::to_string(Line(c.line).Level()));
    EXPECT_EQ(row.txtCost->text, ToolMgr::Instance().ACNum(Line(c.line).GetCost(), false, 3));
    EXPECT_FALSE(row.max->activeSelf());
  }
}

TEST_F(BoatUpWindowTest, ATapBuysALevelWithGoldAndEveryTapSoundsWhetherOrNotItBuys) {
  Open();
  PullItemInfo& speed = Line(PullType::Speed);
  SetGold(speed.GetCost() - 1);
  game.played().Clear();
  ASSERT_TRUE(game.Tap(Row(1).btnUpgrade->transform()));
  EXPECT_EQ(speed.Level(), 0);
  EXPECT_EQ(game.played().SoundsOf("UpgradeBtn").size(), 1u);

  const double cost = speed.GetCost();
  SetGold(cost + 5);
  game.RunSeconds(0.2);  // past the sound's repeat guard
  game.ClearMessages();
  ASSERT_TRUE(game.Tap(Row(1).btnUpgrade->transform()));
  EXPECT_EQ(speed.Level(), 1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 5);
  EXPECT_EQ(game.played().SoundsOf("UpgradeBtn").size(), 2u);
  EXPECT_EQ(game.CountOf(SendType::PullUpgrade), 1);
  EXPECT_EQ(Row(1).txtLevel->text, "LV 1");
  EXPECT_EQ(Row(1).txtDesc->text, "Towing speed: 125%");
  EXPECT_EQ(Row(1).txtCost->text, ToolMgr::Instance().ACNum(speed.GetCost(), false, 3));

  // At the top the row shows its mark and a tap buys nothing.
  speed.SetLevel(speed.refPull->MaxLv);
  SetGold(1e30);
  EXPECT_TRUE(Row(1).max->activeSelf());
  ASSERT_TRUE(game.Tap(Row(1).btnUpgrade->transform()));
  EXPECT_EQ(speed.Level(), speed.refPull->MaxLv);
}

TEST_F(BoatUpWindowTest, AnAdGivesOneLevelOfALineTheGoldCannotPayButTheFreeCashCovers) {
  Open();
  PullItemInfo& profit = Line(PullType::Profit);
  ASSERT_LT(profit.GetCost(), MainWindow::GetFlyReward());
  // Affordable: no ad offer. Short of gold: the offer shows 1 s after the change, not at once.
  SetGold(profit.GetCost());
  EXPECT_FALSE(ADShown(2));
  SetGold(profit.GetCost() - 1);
  game.RunSeconds(0.5);
  EXPECT_FALSE(ADShown(2));
  game.RunSeconds(0.6);
  ASSERT_TRUE(ADShown(2));

  CurrencyMgr::Instance().SetSkipADTicket(1);
  const double gold = CurrencyMgr::Instance().Gold();
  game.played().Clear();
  ASSERT_TRUE(game.Tap(Row(2).btnAD->transform()));
  EXPECT_EQ(profit.Level(), 1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold);
  EXPECT_EQ(CurrencyMgr::Instance().SkipADTicket(), 0);
  EXPECT_EQ(game.played().SoundsOf("UpgradeBtn").size(), 1u);

  // Gold that covers the price hides a shown offer at once.
  SetGold(profit.GetCost() - 1);
  game.RunSeconds(1.1);
  ASSERT_TRUE(ADShown(2));
  SetGold(profit.GetCost());
  EXPECT_FALSE(ADShown(2));
}

TEST_F(BoatUpWindowTest, ALevelThatRaisesTheTowBoatsRankPresentsTheirNewLookOnce) {
  // Speed 4 and profit 5 sum to 9: rank 1 when play starts.
  Line(PullType::Speed).SetLevel(4);
  Line(PullType::Profit).SetLevel(5);
  game.Restart();
  Open();
  SetGold(1e30);
  game.ClearMessages();
  ASSERT_TRUE(game.Tap(Row(1).btnUpgrade->transform()));
  game.RunSeconds(0.5);
  const auto ranks = game.MessagesOf(SendType::SetPullBoatUp);
  ASSERT_EQ(ranks.size(), 1u);
  EXPECT_EQ(ArgAt<int>(ranks[0].args, 0), 2);
  ASSERT_TRUE(WindowOpen("UPBoatWindow"));
  ASSERT_TRUE(game.Tap("UPBoatWindow/Root/btnOK"));
  game.RunSeconds(0.5);
  ASSERT_FALSE(WindowOpen("UPBoatWindow"));
  // A level within the rank, and a tow boat bought, present nothing.
  game.ClearMessages();
  ASSERT_TRUE(game.Tap(Row(2).btnUpgrade->transform()));
  game.RunSeconds(0.2);
  ASSERT_TRUE(game.Tap(Row(0).btnUpgrade->transform()));
  EXPECT_EQ(Line(PullType::Profit).Level(), 6);
  EXPECT_EQ(Line(PullType::Count).Level(), 2);
  EXPECT_EQ(game.CountOf(SendType::SetPullBoatUp), 0);
}

TEST_F(BoatUpWindowTest, ClosingUnbindsTheRowsAndReopeningRebindsTheSameRows) {
  Open();
  const engine::GameObject* first = Row(0).itemGO();
  game.played().Clear();
  ASSERT_TRUE(game.Tap(window->btnClose->transform()));
  game.RunSeconds(0.5);
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  EXPECT_EQ(Row(0).info, nullptr);
  // A closed window's rows buy nothing and follow no gold.
  const int level = Line(PullType::Speed).Level();
  SetGold(1e30);
  Row(1).btnUpgrade->onClick.Invoke();
  EXPECT_EQ(Line(PullType::Speed).Level(), level);

  Open();
  EXPECT_EQ(Row(0).itemGO(), first);
  EXPECT_EQ(Row(0).info, &Line(PullType::Count));
  // One listener per button after two openings: one tap, one level.
  SetGold(1e30);
  ASSERT_TRUE(game.Tap(Row(1).btnUpgrade->transform()));
  EXPECT_EQ(Line(PullType::Speed).Level(), level + 1);
}

}  // namespace
}  // namespace rw
