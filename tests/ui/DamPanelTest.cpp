// The dam floor panel in the running game: bought, built and confirmed, levelled and rebound, all
// by taps on the floors' world-space panels through the camera.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "meta/GuideMgr.h"
#include "ui/DamPanelFixture.h"

namespace rw {
namespace {

using engine::Transform;
using test::Floor;
using test::kConfirmButton;
using test::kDetailButton;
using test::kLevelUpButton;
using test::kUnlockButton;
using test::Price;
using test::Wallet;

using DamPanelTest = test::DamPanelFixture;

// Taps on the panels of floors 0 and 1 change the floor's `DamItemInfo` and the wallet, and the
// tests then read both the model and the panel's texts, colours and visibility. A bought floor
// goes from WaitUnlock through WaitCount and CountFinish to Unlock, while floor 0 opens straight
// from WaitUnlock. Floor 0 has to be opened first, because floor 1 has no panel object before
// that. Gold is mostly set to the exact price or one below it, so a wrong charge shows up in the
// balance.
TEST_F(DamPanelTest, AFloorIsBoughtOnItsPanelBuiltPieceByPieceAndConfirmed) {
  game.Step(2);
  // A fresh store offers the first floor, for the gold it starts with; it opens at once.
  ASSERT_EQ(Floor(1, 0).State(), UnlockState::WaitUnlock);
  // Asked of the panel directly, because `At` would fail the test for a panel that does not exist
  // yet.
  EXPECT_EQ(View(1).Panel().itemGO(), nullptr);
  EXPECT_EQ(TextOf(0, "DamUnlockUI/btnUpgrade/Text"), Price(Floor(1, 0).GetUnlockCost(-1)));
  OpenFloorZero();
  EXPECT_TRUE(Shown(0, "DamUpUI"));
  EXPECT_FALSE(Shown(0, "DamUnlockUI"));
  EXPECT_EQ(TextOf(0, "DamUpUI/Text"), "LV 1");

  DamItemInfo& floor = Floor(1, 1);
  ASSERT_EQ(floor.State(), UnlockState::WaitUnlock);
  EXPECT_TRUE(Shown(1, "DamUnlockUI"));
  EXPECT_FALSE(Shown(1, "BuildUI"));
  EXPECT_EQ(TextOf(1, "DamUnlockUI/btnUpgrade/Text"), Price(floor.GetUnlockCost(-1)));
  EXPECT_EQ(TextOf(1, "DamUnlockUI/txtTitle"), "UNLOCK NEW DAM");

  // Short of the price: grey, and a tap buys nothing.
  const double price = floor.GetUnlockCost(-1);
  // `SetGold` also sends GoldChange, so the colour can be checked without stepping the game.
  SetGold(price - 1);
  EXPECT_EQ(ColorOf(1, kUnlockButton), Hex("#B7B7B7FF"));
  // The tap still lands on the grey button, so the refusal shows only in the state and the gold.
  ASSERT_TRUE(Tap(1, kUnlockButton));
  EXPECT_EQ(floor.State(), UnlockState::WaitUnlock);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), price - 1);

  // The exact price is enough: the check must accept gold equal to the price, and the purchase
  // leaves 0.
  SetGold(price);
  EXPECT_EQ(ColorOf(1, kUnlockButton), Hex("#AE23FFFF"));
  ASSERT_TRUE(Tap(1, kUnlockButton));
  ASSERT_EQ(floor.State(), UnlockState::WaitCount);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), 0);
  EXPECT_FALSE(Shown(1, "DamUnlockUI"));
  EXPECT_TRUE(Shown(1, "BuildUI"));
  // The tutorial's hand points where the build-worker button is drawn.
  const auto drawn = test::ObjectTap::ScreenPointOf(At(1, "BuildUI/btnUpgrade"));
  ASSERT_TRUE(drawn.has_value());
  const engine::Vector3 hand = engine::Camera::main()->WorldToScreenPoint(View(1).GetBtnBuildPos());
  EXPECT_NEAR(hand.x, drawn->x, 1);
  EXPECT_NEAR(hand.y, drawn->y, 1);

  // One counter per resource the floor needs, each counting its own deliveries.
  const auto& entries = floor.BuildInfoList();
  ASSERT_FALSE(entries.empty());
  std::vector<std::string> expected;
  // With a `maxCount` of 3 the counter reads "0/3", and "1/3" after one delivery. The comparison
  // needs the counters to stand in the same order as the entries.
  for (const auto& entry : entries) expected.push_back("0/" + std::to_string(entry->maxCount));
  EXPECT_EQ(Counters(), expected);
  EXPECT_FLOAT_EQ(FillOf(1, "BuildUI/Build progress/Progress/imgFill"), 0);

  // The piece goes to the resource the floor currently asks for, which is the first entry until
  // that one is full. The other counters must stay as they were.
  DeliverPiece();
  expected.front() = "1/" + std::to_string(entries.front()->maxCount);
  EXPECT_EQ(Counters(), expected);
  EXPECT_FLOAT_EQ(FillOf(1, "BuildUI/Build progress/Progress/imgFill"), floor.GetTotalBuildRate());
  // Without this, the comparison above would also pass with an empty bar and a rate of 0.
  EXPECT_GT(floor.GetTotalBuildRate(), 0);

  while (entries.front()->BuildFinishCount() < entries.front()->maxCount) DeliverPiece();
  // "done" is not a text on the panel; `Counters` returns it when a counter's number is hidden.
  expected.front() = "done";
  EXPECT_EQ(Counters(), expected);
  EXPECT_TRUE(Shown(1, "BuildUI/Build progress/Need/" + EnumName(entries.front()->type) + "/Finish"));

  while (floor.State() == UnlockState::WaitCount) DeliverPiece();
  // The last piece only completes the construction. The floor opens with the player's confirming
  // tap.
  ASSERT_EQ(floor.State(), UnlockState::CountFinish);
  EXPECT_FALSE(Shown(1, "BuildUI"));
  EXPECT_TRUE(Shown(1, "FactoryUI/BuildingFinish"));
  EXPECT_EQ(TextOf(1, "FactoryUI/BuildingFinish/TextComplete"), "DAM CONSTRUCTION COMPLETED!");

  ASSERT_TRUE(Tap(1, kConfirmButton));
  EXPECT_EQ(floor.State(), UnlockState::Unlock);
  EXPECT_FALSE(Shown(1, "FactoryUI/BuildingFinish"));
  EXPECT_TRUE(Shown(1, "DamUpUI"));
  EXPECT_EQ(TextOf(1, "DamUpUI/Text"), "LV 1");
}

TEST_F(DamPanelTest, ARestartMidConstructionShowsTheDeliveredPiecesAgain) {
  OpenFloorZero();
  BuyFloorOne();
  DeliverPiece();
  DeliverPiece();
  const std::vector<std::string> before = Counters();
  game.Restart();
  game.Step(2);
  // The floor is fetched again after the restart instead of keeping a reference from before it.
  ASSERT_EQ(Floor(1, 1).State(), UnlockState::WaitCount);
  EXPECT_TRUE(Shown(1, "BuildUI"));
  EXPECT_EQ(Counters(), before);
  EXPECT_FLOAT_EQ(FillOf(1, "BuildUI/Build progress/Progress/imgFill"), Floor(1, 1).GetTotalBuildRate());
}

TEST_F(DamPanelTest, TheFloorIsLevelledToTheTopByTapsAtThePricesItShows) {
  OpenFloorZero();
  DamItemInfo& floor = Floor(1, 0);
  // Clears what opening the floor sent, so the counts below belong to this one tap.
  game.ClearMessages();
  ASSERT_TRUE(Tap(0, kDetailButton));
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 1);
  EXPECT_EQ(game.CountOf(SendType::CameraFocus), 1);
  EXPECT_FALSE(Shown(0, "DamUpUI"));
  game.RunSeconds(0.5);
  // The card is opened and closed by its scale, 0 for closed and 1 for open, so `Shown` would not
  // tell the two apart. Half a second lets the scaling finish.
  EXPECT_FLOAT_EQ(At(0, "DamUI")->localScale().x, 1);

  // Short of the price: grey, and a tap levels nothing.
  SetGold(floor.GetUpgradeCost() - 1);
  EXPECT_EQ(ColorOf(0, kLevelUpButton), Hex("#B7B7B7FF"));
  ASSERT_TRUE(Tap(0, kLevelUpButton));
  EXPECT_EQ(floor.Level(), 1);
  // No refused tap may play the sound, or the total after the loop would be off.
  EXPECT_TRUE(game.played().SoundsOf("UpgradeBtn").empty());

  while (floor.Level() < DamItemInfo::MAX_LEVEL) {
    const int level = floor.Level();
    const double price = floor.GetUpgradeCost();
    SetGold(price);
    // Price and colour are asserted before the tap, so a failure stops at the first wrong level
    // and names it.
    ASSERT_EQ(TextOf(0, "DamUI/btnUpgrade/Text"), Price(price)) << "level " << level;
    ASSERT_EQ(ColorOf(0, kLevelUpButton), Hex("#1D7CF8FF")) << "level " << level;
    ASSERT_TRUE(Tap(0, kLevelUpButton));
    ASSERT_EQ(floor.Level(), level + 1);
    ASSERT_DOUBLE_EQ(Wallet().Gold(), 0) << "level " << level;
    ASSERT_EQ(TextOf(0, "DamUI/level"), "LV " + std::to_string(level + 1));
    game.RunSeconds(0.3);  // the pulse is over before the next tap
  }
  // One sound per successful tap, starting at level 1: a top level of 25 would give 24.
  EXPECT_EQ(static_cast<int>(game.played().SoundsOf("UpgradeBtn").size()), DamItemInfo::MAX_LEVEL - 1);
  EXPECT_FLOAT_EQ(FillOf(0, "DamUI/fillBg/fill"), 1);
  Transform* stars = At(0, "DamUI/stars");
  // The first child of each star is the part switched on when the star is earned.
  for (Transform* star : stars->children()) EXPECT_TRUE(star->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(0, "DamUI/btnReset"));  // a prestige is left
  EXPECT_FALSE(Shown(0, "DamUI/Max"));
}

TEST_F(DamPanelTest, OpeningOneFloorsCardClosesTheOtherFloorsCard) {
  OpenFloorZero();
  // Needs floor 0 open already, and ends with the camera back on the dam so that the taps below
  // can land.
  OpenFloorOne();

  ASSERT_TRUE(Tap(0, kDetailButton));
  game.RunSeconds(0.5);
  // Floor 0's card must really be open here, or finding it closed later would prove nothing.
  ASSERT_EQ(At(0, "DamUI")->localScale().x, 1);
  ASSERT_TRUE(Tap(1, kDetailButton));
  game.RunSeconds(0.5);
  EXPECT_EQ(At(1, "DamUI")->localScale().x, 1);
  EXPECT_FALSE(Shown(1, "DamUpUI"));
  EXPECT_EQ(At(0, "DamUI")->localScale().x, 0);
  EXPECT_TRUE(Shown(0, "DamUpUI"));
}

TEST_F(DamPanelTest, ARePanelBoundAgainRunsOneTapOnce) {
  OpenFloorZero();
  DamItemInfo& floor = Floor(1, 0);
  DamUI& panel = View(0).Panel();
  engine::GameObject* root = panel.itemGO();
  // If `Clear` left the old button handlers in place, one tap would now run several times.
  for (int k = 0; k < 2; ++k) {
    panel.Clear();
    panel.SetData(root, &floor);
  }
  ASSERT_TRUE(Tap(0, kDetailButton));
  game.RunSeconds(0.5);
  // More gold than one level costs, because with the exact price a second run would be refused for
  // lack of gold and go unnoticed.
  SetGold(floor.GetUpgradeCost() * 3);
  ASSERT_TRUE(Tap(0, kLevelUpButton));
  EXPECT_EQ(floor.Level(), 2);
}

TEST_F(DamPanelTest, TheAdSkipFinishesTheConstructionATenthOfASecondAfterTheAdKeepingTheDeliveries) {
  OpenFloorZero();
  BuyFloorOne();
  DeliverPiece();
  DamItemInfo& floor = Floor(1, 1);
  const std::vector<std::string> delivered = Counters();
  // No ticket and no ad: nothing is skipped.
  ASSERT_TRUE(Tap(1, "BuildUI/btnADS"));
  // Well past the tenth of a second a granted skip takes, so a delayed finish would have shown by
  // now.
  game.RunSeconds(0.5);
  EXPECT_EQ(floor.State(), UnlockState::WaitCount);

  Wallet().SetSkipADTicket(1);
  ASSERT_TRUE(Tap(1, "BuildUI/btnADS"));
  // The ticket is spent at the tap, before the floor finishes.
  EXPECT_DOUBLE_EQ(Wallet().SkipADTicket(), 0);
  EXPECT_EQ(floor.State(), UnlockState::WaitCount) << "the floor finishes only after the delay";
  game.RunSeconds(0.1);
  ASSERT_EQ(floor.State(), UnlockState::CountFinish);
  EXPECT_TRUE(Shown(1, "FactoryUI/BuildingFinish"));
  EXPECT_FALSE(Shown(1, "BuildUI"));
  EXPECT_EQ(floor.BuildInfoList().front()->BuildFinishCount(), 1);
  // The counters can still be read although BuildUI is hidden, because `Counters` checks each
  // object's own flag and not its parents.
  EXPECT_EQ(Counters(), delivered);
  ASSERT_TRUE(Tap(1, kConfirmButton));
  EXPECT_EQ(floor.State(), UnlockState::Unlock);
}

TEST_F(DamPanelTest, ASkipGrantedAsTheLastPieceArrivesLeavesTheOpenedFloorOpen) {
  OpenFloorZero();
  BuyFloorOne();
  DamItemInfo& floor = Floor(1, 1);
  Wallet().SetSkipADTicket(1);
  // Starts the delayed skip. The remaining pieces are then delivered without running the game
  // clock, so the skip is still pending when the construction completes by itself.
  ASSERT_TRUE(Tap(1, "BuildUI/btnADS"));
  while (floor.State() == UnlockState::WaitCount) DeliverPiece();
  ASSERT_TRUE(Tap(1, kConfirmButton));
  ASSERT_EQ(floor.State(), UnlockState::Unlock);
  // Lets the delay run out with the floor already open. A skip that did not look at the state
  // again would put the floor back to CountFinish.
  game.RunSeconds(0.5);
  EXPECT_EQ(floor.State(), UnlockState::Unlock);
}

TEST_F(DamPanelTest, TheDetailButtonMovesTheFirstTutorialOnAtItsDetailStepOnly) {
  OpenFloorZero();
  GuideMgr& guide = GuideMgr::Instance();
  // The first two rows each miss one condition, the right step or a running tutorial; only the
  // third meets both and expects one message.
  for (const auto& [running, step, expected] :
       {std::tuple{true, GuideType::StartGuide, 0}, std::tuple{false, GuideType::ClickDamTip, 0},
        std::tuple{true, GuideType::ClickDamTip, 1}}) {
    SCOPED_TRACE(EnumName(step));
    guide.m_isGuide = running;
    guide.m_curGuideType = step;
    game.ClearMessages();
    ASSERT_TRUE(Tap(0, kDetailButton));
    EXPECT_EQ(game.CountOf(SendType::NextGuide), expected);
    // Closes the card again, since the detail button is hidden while the card is open and the next
    // row could not tap it.
    View(0).Panel().EnableDetail(false);
    game.RunSeconds(0.5);
  }
}

TEST_F(DamPanelTest, TheFirstFloorsSecondLevelShowsThePinchHintOnce) {
  GuideMgr::Instance().m_canGuideScale = true;
  OpenFloorZero();
  ASSERT_TRUE(Tap(0, kDetailButton));
  game.RunSeconds(0.5);
  DamItemInfo& floor = Floor(1, 0);
  for (int level = 2; level <= 3; ++level) {
    SCOPED_TRACE(level);
    SetGold(floor.GetUpgradeCost());
    ASSERT_TRUE(Tap(0, kLevelUpButton));
    ASSERT_EQ(floor.Level(), level);
    game.RunSeconds(0.5);
    // Level 2 opens the hint and level 3 must not, although both are reached by the same kind of
    // tap.
    EXPECT_EQ(IsOpen("GuideWindow"), level == 2);
    if (level == 2) {
      EXPECT_TRUE(InWindow("GuideWindow", "Root/ScaleHand")->gameObject()->activeSelf());
      EXPECT_FALSE(GuideMgr::Instance().CanGuideScale());
      // Left open, the window would make the check at level 3 fail even if no second hint was
      // shown.
      WindowMgr::Instance().CloseWindow("GuideWindow");
    }
  }
}

// What a bound panel shows for each state its floor may be in when bound.
TEST_F(DamPanelTest, BindingShowsTheSubPanelOfTheFloorsState) {
  // The four flags stand for DamUnlockUI, DamUpUI, BuildUI and BuildingFinish, in that order.
  // `tipText` is null where the tip is hidden and its text does not matter.
  struct Case {
    UnlockState state;
    int level;
    int prestige;
    bool lock, tip, build, finish;
    const char* tipText;
  };
  // At most one sub-panel shows per state, and none for Lock. The last two rows differ only in
  // prestige: level 25 reads "LV 25" at prestige 1 and "MAX" at prestige 2.
  const Case cases[] = {
      {UnlockState::Lock, 1, 0, false, false, false, false, nullptr},
      {UnlockState::WaitUnlock, 1, 0, true, false, false, false, nullptr},
      {UnlockState::WaitCount, 1, 0, false, false, true, false, nullptr},
      {UnlockState::CountFinish, 1, 0, false, false, false, true, nullptr},
      {UnlockState::Unlock, 7, 0, false, true, false, false, "LV 7"},
      {UnlockState::Unlock, 25, 1, false, true, false, false, "LV 25"},
      {UnlockState::Unlock, 25, 2, false, true, false, false, "MAX"},
  };
  OpenFloorZero();
  DamItemInfo& floor = Floor(1, 1);
  DamUI& panel = View(1).Panel();
  engine::GameObject* root = panel.itemGO();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.state) + " level " + std::to_string(c.level));
    // The floor is changed while the panel is unbound, so what shows afterwards comes from
    // `SetData` and not from the panel reacting to each setter.
    panel.Clear();
    floor.SetState(c.state);
    floor.SetLevel(c.level);
    floor.SetPrestigeLv(c.prestige);
    panel.SetData(root, &floor);
    EXPECT_EQ(Shown(1, "DamUnlockUI"), c.lock);
    EXPECT_EQ(Shown(1, "DamUpUI"), c.tip);
    EXPECT_EQ(Shown(1, "BuildUI"), c.build);
    EXPECT_EQ(Shown(1, "FactoryUI/BuildingFinish"), c.finish);
    // The detail card starts closed after a binding, whatever the state.
    EXPECT_EQ(At(1, "DamUI")->localScale().x, 0);
    if (c.tipText != nullptr) {
      EXPECT_EQ(TextOf(1, "DamUpUI/Text"), c.tipText);
    }
  }
}

TEST_F(DamPanelTest, TheMoneyPileShowsTheFloorsUncollectedGoldAfterEveryGainAndEveryBinding) {
  OpenFloorZero();
  DamItemInfo& floor = Floor(1, 0);
  game.RunSeconds(3 * floor.productTime);
  // Makes sure gold has piled up, so the text is compared with a real amount and not with zero.
  ASSERT_GT(floor.OffsetGold(), 0);
  EXPECT_EQ(TextOf(0, "money pile/Text"), Price(floor.OffsetGold()));
  floor.GainOnce(1);
  EXPECT_EQ(TextOf(0, "money pile/Text"), Price(floor.OffsetGold()));

  // A binding writes the amount again, though it reads as the one shown before: the pile's text
  // may have been left with another floor's amount.
  DamUI& panel = View(0).Panel();
  engine::GameObject* root = panel.itemGO();
  engine::Text* pile = At(0, "money pile/Text")->GetComponent<engine::Text>();
  panel.Clear();
  // Overwritten while unbound. Otherwise the old, still correct text would pass the check even if
  // the binding wrote nothing.
  pile->text = "0";
  panel.SetData(root, &floor);
  EXPECT_EQ(TextOf(0, "money pile/Text"), Price(floor.OffsetGold()));
}
}  // namespace
}  // namespace rw
