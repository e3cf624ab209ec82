// A floor at the top is prestiged from its panel through the prestige window, by taps only.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "meta/ADHelper.h"
#include "ui/DamPanelFixture.h"

namespace rw {
namespace {

using test::Floor;
using test::Wallet;

constexpr const char* kWindow = "ResetFloorWindow";
constexpr const char* kPrestigeButton = "DamUI/btnReset";
constexpr const char* kAdButton = "ResetFloorWindow/Root/BG/Buttons/btnAD";

class PrestigeWindowTest : public test::DamPanelFixture {
 protected:
  // Taps the floor's prestige button and lets the window finish opening.
  void OpenWindowOf(int floor) {
    // ASSERT macros return from the function they stand in, so this helper must be void, and a
    // failure here ends the helper but not the test that called it.
    ASSERT_TRUE(Shown(floor, kPrestigeButton));
    ASSERT_TRUE(Tap(floor, kPrestigeButton));
    game.RunSeconds(0.5);
    ASSERT_TRUE(IsOpen(kWindow));
  }

  // The sprite's name is what gets compared, so one expected string serves both this icon and the
  // floor's medal.
  static std::string IconOfWindow() {
    return InWindow(kWindow, "Root/BG/BG/imgIcon")->GetComponent<engine::Image>()->sprite;
  }
  static std::string MedalOf(int floor) {
    return At(floor, "DamUI/level/IconMedal")->GetComponent<engine::Image>()->sprite;
  }
};

TEST_F(PrestigeWindowTest, FloorsArePrestigedByTapsUntilTheirLastStage) {
  OpenFloorZero();
  OpenFloorOne();
  // Floor 0 has one prestige, floor 1 two: the window names the stage after the coming one, or
  // "Max" when the coming one is the last.
  struct Stage {
    int floor;
    const char* current;
    const char* next;
    const char* icon;
  };
  // The order of the rows matters: the third starts from the prestige the second has just given
  // floor 1. That floor goes from 0 to 1 in row two and from 1 to 2 in row three, where the coming
  // stage is its last and the text ends in "Max".
  for (const Stage& stage :
       {Stage{0, "Stage 0 - Max", "Stage 1", "ranking1"}, Stage{1, "Stage 0 - 1", "Stage 1", "ranking1"},
        Stage{1, "Stage 1 - Max", "Stage 2", "ranking2"}}) {
    SCOPED_TRACE(stage.current);
    // Held by reference, so the reads after the tap see the prestiged state; the count itself is
    // copied beforehand to compare against.
    DamItemInfo& floor = Floor(1, stage.floor);
    const int prestige = floor.PrestigeLv();
    LevelToTop(stage.floor);
    OpenWindowOf(stage.floor);
    EXPECT_EQ(TextIn(kWindow, "Root/BG/txtCurStage"), stage.current);
    EXPECT_EQ(TextIn(kWindow, "Root/BG/BG/txtNextStage"), stage.next);
    EXPECT_EQ(TextIn(kWindow, "Root/BG/BG/txtProfit"), "Income x4");
    EXPECT_EQ(IconOfWindow(), stage.icon);

    // Taken at the top level, before the prestige resets the level to 1.
    const double income = floor.GetPerSecondIncome();
    // One ticket pays for the prestige in place of an ad, and its balance must be back at 0
    // afterwards.
    Wallet().SetSkipADTicket(1);
    // Drops what levelling and opening sent, so the count below belongs to this tap alone.
    game.ClearMessages();
    ASSERT_TRUE(game.Tap(kAdButton));
    game.RunSeconds(0.5);
    EXPECT_EQ(floor.PrestigeLv(), prestige + 1);
    EXPECT_EQ(floor.Level(), 1);
    EXPECT_DOUBLE_EQ(Wallet().SkipADTicket(), 0);
    EXPECT_EQ(game.CountOf(SendType::AddPrestigeEXP), 1);
    EXPECT_FALSE(IsOpen(kWindow));
    // Back at level 1 the floor earns what level 1 earns, four times over per stage.
    EXPECT_LT(floor.GetPerSecondIncome(), income);
    // The medal the window previewed is now the one the floor wears.
    EXPECT_EQ(MedalOf(stage.floor), stage.icon);
    EXPECT_EQ(TextOf(stage.floor, "DamUI/level"), "LV 1");
    EXPECT_FALSE(Shown(stage.floor, kPrestigeButton));
  }
  EXPECT_TRUE(Floor(1, 0).IsPrestigeMax());
  EXPECT_TRUE(Floor(1, 1).IsPrestigeMax());
  // At the top again but with no prestige left, the floor shows its Max sign instead of the
  // button.
  LevelToTop(1);
  EXPECT_FALSE(Shown(1, kPrestigeButton)) << "every prestige of floor 1 is done";
  EXPECT_TRUE(Shown(1, "DamUI/Max"));
}

TEST_F(PrestigeWindowTest, WithoutAnAdOrClosedTheWindowLeavesTheFloorAsItWas) {
  OpenFloorZero();
  LevelToTop(0);
  DamItemInfo& floor = Floor(1, 0);
  OpenWindowOf(0);
  // Cleared once for both steps, so the zero count at the end covers the failed tap as well as the
  // closing.
  game.ClearMessages();
  ASSERT_TRUE(game.Tap(kAdButton));
  game.RunSeconds(0.5);
  EXPECT_TRUE(IsOpen(kWindow)) << "no ad was ready";
  EXPECT_EQ(floor.PrestigeLv(), 0);
  EXPECT_EQ(floor.Level(), DamItemInfo::MAX_LEVEL);

  ASSERT_TRUE(game.Tap("ResetFloorWindow/Root/BG/btnClose"));
  game.RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(kWindow));
  EXPECT_EQ(floor.PrestigeLv(), 0);
  EXPECT_EQ(game.CountOf(SendType::AddPrestigeEXP), 0);
  EXPECT_TRUE(Shown(0, kPrestigeButton));
}

TEST_F(PrestigeWindowTest, AWatchedRewardedAdPrestigesTheFloorWhenItEnds) {
  engine::AdMediationService::SetBehaviourOverride(
      engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::Ready));
  OpenFloorZero();
  LevelToTop(0);
  game.RunSeconds(5);  // the ads have started and loaded
  OpenWindowOf(0);
  ASSERT_TRUE(game.Tap(kAdButton));
  // One second in, the reward must still be pending; the ten seconds that follow outlast the ad,
  // and only then do the prestige, the level reset and the closing show.
  game.RunSeconds(1);
  EXPECT_EQ(Floor(1, 0).PrestigeLv(), 0) << "the ad still plays";
  EXPECT_TRUE(IsOpen(kWindow));
  game.RunSeconds(10);
  EXPECT_EQ(Floor(1, 0).PrestigeLv(), 1);
  EXPECT_EQ(Floor(1, 0).Level(), 1);
  EXPECT_FALSE(IsOpen(kWindow));
}

}  // namespace
}  // namespace rw
