// The build-worker window in the running game: opened from the floor panel under construction,
// workers hired and levelled with gold and for an ad, and the construction tutorial led through it,
// all by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "meta/GuideMgr.h"
#include "ui/DamPanelFixture.h"
#include "ui/WorkerUpgradeWindow.h"
#include "world/BuildMgr.h"

namespace rw {
namespace {

using engine::Transform;
using test::Price;
using test::Wallet;

constexpr const char* kWindow = "WorkerUpgradeWindow";
constexpr const char* kView = "Root/BG/Common/panel/View";
constexpr const char* kBuildButton = "BuildUI/btnUpgrade";

class WorkerUpgradeWindowTest : public test::DamPanelFixture {
 protected:
  // A floor under construction, whose panel offers the build-worker button.
  void SetUp() override {
    OpenFloorZero();
    BuyFloorOne();
  }

  void OpenWindow() {
    ASSERT_TRUE(Tap(1, kBuildButton));
    game.RunSeconds(0.5);
    ASSERT_TRUE(IsOpen(kWindow));
  }

  static BuildItemInfo& Worker(int index) { return *BuildMgr::Instance().GetCurList().at(index); }

  // The control at `path` in the row of worker `index`.
  static Transform* InRow(int index, const std::string& path) {
    Transform* row = InWindow(kWindow, kView)->GetChild(index);
    Transform* found = row->Find(path);
    EXPECT_NE(found, nullptr) << "row " << index << ": " << path;
    return found;
  }
  static bool ShownInRow(int index, const std::string& path) {
    return InRow(index, path)->gameObject()->activeInHierarchy();
  }
  static std::string TextInRow(int index, const std::string& path) {
    return InRow(index, path)->GetComponent<engine::Text>()->text;
  }
  static engine::Color ColorInRow(int index, const std::string& path) {
    return InRow(index, path)->GetComponent<engine::Image>()->color;
  }
  bool TapInRow(int index, const std::string& path) {
    const bool tapped = game.Tap(InRow(index, path));
    game.Step(2);
    return tapped;
  }
};

TEST_F(WorkerUpgradeWindowTest, WorkersAreHiredAndLevelledByTapsAtThePricesTheirRowsShow) {
  OpenWindow();
  Transform* view = InWindow(kWindow, kView);
  ASSERT_EQ(view->childCount(), BuildMgr::MAX_PEOPLE);
  EXPECT_FLOAT_EQ(view->GetComponent<engine::RectTransform>()->sizeDelta.y, 5 * 150 + 4 * 10);
  for (int i = 0; i < BuildMgr::MAX_PEOPLE; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextInRow(i, "txtTitle"), "Worker " + std::to_string(i + 1));
    EXPECT_EQ(InRow(i, "icon/imgIcon")->GetComponent<engine::Image>()->sprite,
              "Worker" + std::to_string(i + 1));
    EXPECT_EQ(TextInRow(i, "txtLevel"), "LV 1");
    EXPECT_EQ(TextInRow(i, "imgSpeed/txtSpeed"), "Speed:0.5");
    EXPECT_EQ(TextInRow(i, "imgCapacity/txtCapacity"), "Capacity:1");
    EXPECT_EQ(ShownInRow(i, "Btns/btnUnlock"), i > 0) << "the first worker is hired from the start";
    EXPECT_EQ(ShownInRow(i, "Btns/Upgrade/btnUpgrade"), i == 0);
  }

  // Hiring the second worker: grey and refused short of its price, purple and hired at it.
  BuildItemInfo& second = Worker(1);
  const double hire = second.GetUnlockCost();
  EXPECT_EQ(TextInRow(1, "Btns/btnUnlock/txtCost"), Price(hire));
  SetGold(hire - 1);
  EXPECT_EQ(ColorInRow(1, "Btns/btnUnlock"), Hex("#B7B7B7FF"));
  ASSERT_TRUE(TapInRow(1, "Btns/btnUnlock"));
  EXPECT_FALSE(second.IsUnlock());
  SetGold(hire);
  EXPECT_EQ(ColorInRow(1, "Btns/btnUnlock"), Hex("#AE23FFFF"));
  game.RunSeconds(0.2);  // past the repeat guard of the refused tap's sound
  game.ClearMessages();
  game.played().Clear();
  ASSERT_TRUE(TapInRow(1, "Btns/btnUnlock"));
  EXPECT_TRUE(second.IsUnlock());
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(game.CountOf(SendType::UnlockWorker), 1);
  EXPECT_EQ(game.played().SoundsOf("UpgradeBtn").size(), 1u);
  EXPECT_FALSE(ShownInRow(1, "Btns/btnUnlock"));
  EXPECT_TRUE(ShownInRow(1, "Btns/Upgrade/btnUpgrade"));

  // Levelling it: green at its price, one level per tap; the texts follow the level.
  for (int level = 1; level < 6; ++level) {
    const double price = second.GetUpgradeCost();
    SetGold(price);
    ASSERT_EQ(TextInRow(1, "Btns/Upgrade/btnUpgrade/txtCost"), Price(price));
    ASSERT_EQ(ColorInRow(1, "Btns/Upgrade/btnUpgrade"), Hex("#6FC26BFF"));
    ASSERT_TRUE(TapInRow(1, "Btns/Upgrade/btnUpgrade"));
    ASSERT_EQ(second.Level(), level + 1);
    ASSERT_DOUBLE_EQ(Wallet().Gold(), 0);
    game.RunSeconds(0.2);
  }
  EXPECT_EQ(TextInRow(1, "txtLevel"), "LV 6");
  EXPECT_EQ(TextInRow(1, "imgCapacity/txtCapacity"), "Capacity:2") << "capacity grows at level 5";
  EXPECT_EQ(TextInRow(1, "imgSpeed/txtSpeed"), "Speed:0.575");
  EXPECT_EQ(ColorInRow(1, "Btns/Upgrade/btnUpgrade"), Hex("#B7B7B7FF"));
  EXPECT_EQ(InRow(1, "Btns/Upgrade/btnUpgrade")->localScale().x, 1) << "the press pulse is over";

  // Closed and opened again, the window shows the same five workers on five pooled rows.
  ASSERT_TRUE(game.Tap(std::string(kWindow) + "/Root/BG/btnClose"));
  game.RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(kWindow));
  OpenWindow();
  EXPECT_EQ(view->childCount(), BuildMgr::MAX_PEOPLE);
  EXPECT_EQ(TextInRow(1, "txtLevel"), "LV 6");
  SetGold(second.GetUpgradeCost());
  ASSERT_TRUE(TapInRow(1, "Btns/Upgrade/btnUpgrade"));
  EXPECT_EQ(second.Level(), 7) << "one tap levels once after a reopening";
}

TEST_F(WorkerUpgradeWindowTest, TheAdButtonOffersTheLevelsTheFreeCashBuysAndGrantsThemForAnAd) {
  SetGold(0);
  OpenWindow();
  BuildItemInfo& first = Worker(0);
  const int offered = first.CanFreeUpgradeCount();
  ASSERT_GT(offered, 1) << "the free cash of the open floor buys several levels";
  ASSERT_TRUE(ShownInRow(0, "Btns/Upgrade/btnAds"));
  EXPECT_EQ(TextInRow(0, "Btns/Upgrade/btnAds/txt"), "level+" + std::to_string(offered));
  EXPECT_FALSE(ShownInRow(1, "Btns/Upgrade/btnAds")) << "a worker not hired has no offer";

  // No ticket and no ad: nothing is granted.
  ASSERT_TRUE(TapInRow(0, "Btns/Upgrade/btnAds"));
  EXPECT_EQ(first.Level(), 1);

  // With a skip-ad ticket in hand the button shows the ticket, and the ad mark again once spent.
  const auto icon = [] {
    return InRow(0, "Btns/Upgrade/btnAds/imgAd")->GetComponent<engine::Image>()->sprite;
  };
  EXPECT_EQ(icon(), "ADs");
  Wallet().SetSkipADTicket(1);
  EXPECT_EQ(icon(), "Icon_RemoveAD00");
  ASSERT_TRUE(TapInRow(0, "Btns/Upgrade/btnAds"));
  EXPECT_EQ(first.Level(), 1 + offered);
  EXPECT_DOUBLE_EQ(Wallet().SkipADTicket(), 0);
  EXPECT_EQ(icon(), "ADs");
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(TextInRow(0, "txtLevel"), "LV " + std::to_string(1 + offered));

  // Gold enough for the next level ends the offer.
  SetGold(first.GetUpgradeCost());
  EXPECT_FALSE(ShownInRow(0, "Btns/Upgrade/btnAds"));
}

// The levels granted are those the button offered at the tap, even when the gold changes while the
// ad plays and the offer with it.
TEST_F(WorkerUpgradeWindowTest, AnAdGrantsTheLevelsItsButtonOfferedWhenTapped) {
  engine::AdMediationService::SetBehaviourOverride(
      engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::Ready));
  SetGold(0);
  game.RunSeconds(5);  // the ads have started and loaded
  OpenWindow();
  BuildItemInfo& first = Worker(0);
  const int offered = first.CanFreeUpgradeCount();
  ASSERT_GT(offered, 1);
  ASSERT_TRUE(TapInRow(0, "Btns/Upgrade/btnAds"));
  game.RunSeconds(1);
  ASSERT_EQ(first.Level(), 1) << "the ad still plays";
  SetGold(first.GetUpgradeCost());
  ASSERT_EQ(first.CanFreeUpgradeCount(), 0) << "a paid level is affordable now";
  game.RunSeconds(10);
  EXPECT_EQ(first.Level(), 1 + offered);
}

TEST_F(WorkerUpgradeWindowTest, TheConstructionTutorialIsLedThroughTheButtonAndTheWindow) {
  GuideMgr& guide = GuideMgr::Instance();
  guide.m_canGuideBuildWorker = true;
  // The tutorial hires the first worker itself, for free.
  Worker(0).SetIsUnlock(false);

  guide.m_guideBuildType = GuideBuildPeopleType::CameraToDam;
  game.ClearMessages();
  ASSERT_TRUE(Tap(1, kBuildButton));
  game.RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(kWindow)) << "the camera is still on its way";
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 0);

  guide.m_guideBuildType = GuideBuildPeopleType::ClickUpgrade;
  ASSERT_TRUE(Tap(1, kBuildButton));
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 1);
  EXPECT_TRUE(IsOpen(kWindow));
  guide.m_guideBuildType = GuideBuildPeopleType::WaitUIOpen;
  game.RunSeconds(0.5);
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 2) << "the window has finished opening";

  guide.m_guideBuildType = GuideBuildPeopleType::Hire;
  ASSERT_TRUE(game.Tap(std::string(kWindow) + "/Root/BG/btnClose"));
  game.RunSeconds(0.5);
  EXPECT_TRUE(IsOpen(kWindow)) << "the window stays open until the tutorial reaches its close step";
  WorkerUpgradeWindow* window = WorkerUpgradeWindow::Instance();
  EXPECT_EQ(window->GetHireBtn(), InRow(0, "Btns/btnUnlock"));
  EXPECT_EQ(TextInRow(0, "Btns/btnUnlock/txtCost"), "Free");
  SetGold(0);
  ASSERT_TRUE(TapInRow(0, "Btns/btnUnlock"));
  EXPECT_TRUE(Worker(0).IsUnlock());
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 3);
  EXPECT_EQ(game.CountOf(SendType::UnlockAllFirstWorker), 1);

  guide.m_guideBuildType = GuideBuildPeopleType::CloseUI;
  Wallet().SetSkipADTicket(1);
  if (ShownInRow(0, "Btns/Upgrade/btnAds")) {
    ASSERT_TRUE(TapInRow(0, "Btns/Upgrade/btnAds"));
    EXPECT_EQ(Worker(0).Level(), 1) << "no ad levels during the close step";
  }
  EXPECT_DOUBLE_EQ(Wallet().SkipADTicket(), 1);
  EXPECT_EQ(window->GetCloseBtn(), InWindow(kWindow, "Root/BG/btnClose"));
  ASSERT_TRUE(game.Tap(std::string(kWindow) + "/Root/BG/btnClose"));
  game.RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(kWindow));
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 4);
}

}  // namespace
}  // namespace rw
