// The main window and its bars in the running game: the bars' buttons follow the world's income,
// the collect button pays out the dams' uncollected gold, the world arrows ask for the fade, the
// countdown column follows the timed bonuses, and the truck arrow stays away without a truck.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "facilities/port/PortInfo.h"
#include "framework/CurrencyMgr.h"
#include "framework/ScreenTap.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "meta/GuideMgr.h"
#include "types/ADType.h"
#include "types/DarkType.h"
#include "ui/GuideWindow.h"
#include "ui/MainWindow.h"
#include "world/DamItemView.h"
#include "world/WorldTestSupport.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {
namespace {

using engine::Vector2;
using engine::Vector3;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

constexpr const char* kCollect = "MainWindow/Root/Bottom/btnCollect";
constexpr const char* kNext = "MainWindow/Root/Bottom/btnNext";
constexpr const char* kPre = "MainWindow/Root/Bottom/btnPre";

class MainWindowTest : public ::testing::Test {
 protected:
  static MainWindow& Window() { return *MainWindow::Instance(); }
  static BottomPanelProxy& Bottom() { return *Window().bottomPanelProxy; }
  static CounterPanel& Counters() { return *Window().topPanelProxy->timePanelProxy; }
  static bool Shown(const engine::Component* control) {
    return control != nullptr && control->gameObject()->activeInHierarchy();
  }
  static bool Shown(const engine::GameObject* row) { return row != nullptr && row->activeInHierarchy(); }
  static std::vector<bool> BarButtons() {
    return {Shown(Bottom().btnCollect), Shown(Bottom().btnNext), Shown(Bottom().btnPre)};
  }

  // Buys floor 0 of the start world on its panel, as a new player does first.
  void BuyFirstFloor() {
    game_.Step(2);
    engine::Transform* buy =
        WorldViewMgr::Instance().View()->GetDamItemView(0)->Panel().itemGO()->transform()->Find(
            "DamUnlockUI/btnUpgrade");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(game_.TapObject(buy));
    game_.Step(2);
    ASSERT_GT(Worlds().SecondIncome(), 0);
  }

  // The darkness kinds asked for since the messages were last cleared.
  std::vector<DarkType> Fades() const {
    std::vector<DarkType> kinds;
    for (const auto& message : game_.MessagesOf(SendType::EnableDark))
      kinds.push_back(ArgAt<DarkType>(message.args, 0));
    return kinds;
  }

  GameHarness game_;
};

TEST_F(MainWindowTest, TheBarsWaitForIncomeThenTheCollectButtonPaysOutTheDamsGold) {
  ASSERT_TRUE(Window().hasOpen);
  EXPECT_FALSE(Window().isShowBtn);
  EXPECT_EQ(BarButtons(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(MainWindow::GetFlyReward(), 0);
  EXPECT_FALSE(game_.Tap(kCollect));

  BuyFirstFloor();
  EXPECT_TRUE(Window().isShowBtn);
  // The next world is offered once a floor is open; there is no world before the first.
  EXPECT_EQ(BarButtons(), (std::vector<bool>{true, true, false}));
  EXPECT_DOUBLE_EQ(MainWindow::GetFlyReward(), Worlds().SecondIncome() * 300);

  game_.RunSeconds(12);
  const double waiting = Wallet().OffsetGold();
  ASSERT_GT(waiting, 0);
  EXPECT_EQ(Bottom().txtCoin->text, ToolMgr::Instance().ACNum(waiting, false, 3));
  const double gold = Wallet().Gold();
  game_.ClearMessages();
  game_.played().Clear();
  ASSERT_TRUE(game_.Tap(kCollect));
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold + waiting);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
  EXPECT_EQ(Bottom().txtCoin->text, "0");
  EXPECT_EQ(game_.CountOf(SendType::CollectOffsetGold), 1);
  EXPECT_EQ(game_.played().SoundsOf("ResourceCollect").size(), 1u);
  EXPECT_EQ(game_.played().haptics(), std::vector<int>{4});
  // The button pulses down and comes back to its size.
  EXPECT_LT(Bottom().btnCollect->transform()->localScale().x, 1);
  game_.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Bottom().btnCollect->transform()->localScale().x, 1);

  // With nothing waiting a tap does nothing at all.
  game_.ClearMessages();
  game_.played().Clear();
  ASSERT_TRUE(game_.Tap(kCollect));
  EXPECT_EQ(game_.CountOf(SendType::CollectOffsetGold), 0);
  EXPECT_TRUE(game_.played().sounds().empty());
  EXPECT_FALSE(engine::Tweens::IsTweening(Bottom().btnCollect->transform()));
}

TEST_F(MainWindowTest, TheCollectMoneyHintPointsAtTheCollectButtonWhichEndsTheHint) {
  BuyFirstFloor();
  game_.RunSeconds(5);
  GuideMgr::Instance().m_canGuideCollectMoney = true;
  GuideWindow::Instance()->SetCollectMoney();
  game_.Step();
  const std::optional<Vector2> hand = ScreenTap::ScreenPointOf("GuideWindow/Root/Click");
  const std::optional<Vector2> button = ScreenTap::ScreenPointOf(kCollect);
  ASSERT_TRUE(hand.has_value());
  ASSERT_TRUE(button.has_value());
  EXPECT_NEAR(hand->x, button->x, 2);
  EXPECT_NEAR(hand->y, button->y, 2);

  ASSERT_TRUE(game_.Tap(kCollect));
  EXPECT_FALSE(GuideMgr::Instance().CanGuideCollectMoney());
  EXPECT_FALSE(GuideWindow::Instance()->hasOpen);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
}

TEST_F(MainWindowTest, TheWorldArrowsChangeTheWorldBehindTheFadeUnlessATutorialHoldsThePlayer) {
  BuyFirstFloor();
  game_.ClearMessages();
  game_.played().Clear();
  ASSERT_TRUE(game_.Tap(kNext));
  EXPECT_EQ(Fades(), std::vector<DarkType>{DarkType::Next});
  EXPECT_EQ(game_.played().SoundsOf("Lnterface click").size(), 1u);
  game_.RunSeconds(3);
  ASSERT_EQ(Worlds().CurWorldID(), 2);

  // The second world earns nothing yet: the collect button and the next arrow wait, the arrow back
  // shows and leads home.
  EXPECT_EQ(BarButtons(), (std::vector<bool>{false, false, true}));
  game_.ClearMessages();
  ASSERT_TRUE(game_.Tap(kPre));
  EXPECT_EQ(Fades(), std::vector<DarkType>{DarkType::Last});
  game_.RunSeconds(3);
  ASSERT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_EQ(BarButtons(), (std::vector<bool>{true, true, false}));

  // Held arrows, tried in the second world.
  ASSERT_TRUE(game_.Tap(kNext));
  game_.RunSeconds(3);
  ASSERT_EQ(Worlds().CurWorldID(), 2);
  struct Hold {
    const char* what;
    bool guide;
    bool buildGuide;
    GuideBuildPeopleType step;
    bool held;
  };
  for (const Hold& hold :
       {Hold{"main tutorial", true, false, GuideBuildPeopleType::None, true},
        Hold{"build tutorial at a step", false, true, GuideBuildPeopleType::ClickUpgrade, true},
        Hold{"build tutorial not started", false, true, GuideBuildPeopleType::None, false},
        Hold{"build tutorial finished", false, true, GuideBuildPeopleType::FinishGuide, false}}) {
    GuideMgr& guide = GuideMgr::Instance();
    guide.m_isGuide = hold.guide;
    guide.m_canGuideBuildWorker = hold.buildGuide;
    guide.m_guideBuildType = hold.step;
    game_.RunSeconds(0.2);
    game_.ClearMessages();
    game_.played().Clear();
    ASSERT_TRUE(game_.Tap(kPre)) << hold.what;
    EXPECT_EQ(Fades().size(), hold.held ? 0u : 1u) << hold.what;
    EXPECT_EQ(game_.played().sounds().empty(), hold.held) << hold.what;
    game_.RunSeconds(3);
    EXPECT_EQ(Worlds().CurWorldID(), hold.held ? 2 : 1) << hold.what;
    if (Worlds().CurWorldID() == 2) continue;
    // Back to the second world for the next case, with no tutorial in the way.
    guide.m_isGuide = guide.m_canGuideBuildWorker = false;
    ASSERT_TRUE(game_.Tap(kNext));
    game_.RunSeconds(3);
    ASSERT_EQ(Worlds().CurWorldID(), 2);
  }
}

TEST_F(MainWindowTest, FromWorldSixtyTheNextArrowOffersTheNewWorldWindowInstead) {
  Worlds().SetMaxUnlockWorldID(WorldMgr::LAST_WORLD_ID);
  Worlds().SetCurWorldID(WorldMgr::LAST_WORLD_ID);
  game_.Restart();
  ASSERT_EQ(Worlds().CurWorldID(), WorldMgr::LAST_WORLD_ID);
  test::Floor(WorldMgr::LAST_WORLD_ID, 0).Unlock();
  game_.Step(2);
  game_.ClearMessages();
  game_.played().Clear();
  ASSERT_TRUE(game_.Tap(kNext));
  const auto& open = WindowMgr::Instance().openList;
  EXPECT_NE(std::find(open.begin(), open.end(), "NewWorldWindow"), open.end());
  EXPECT_TRUE(Fades().empty());
  EXPECT_TRUE(game_.played().SoundsOf("Lnterface click").empty());
}

TEST_F(MainWindowTest, TheCountdownColumnShowsEachRunningBonusAndGrowsByTheMessagesItHeard) {
  const float row = Counters().cellHeight;
  const float gap = Counters().cellPadding;
  ASSERT_GT(row, 0);
  auto height = [] { return Counters().rectTransform->sizeDelta.y; };
  EXPECT_EQ(height(), 0);

  // The utility vehicle's hire counts down in its row.
  Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
  game_.RunSeconds(1.5);
  EXPECT_TRUE(Shown(Counters().adCar));
  EXPECT_FALSE(Shown(Counters().goldDolphin));
  EXPECT_EQ(Counters().txtADCar->text, "02:58");
  EXPECT_FLOAT_EQ(height(), row);

  // The same bonus switched on twice makes the column a row taller than the rows it shows.
  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
  game_.RunSeconds(1.5);
  EXPECT_TRUE(Shown(Counters().goldDolphin));
  EXPECT_FLOAT_EQ(height(), 3 * row + 2 * gap);
  EXPECT_EQ(Counters().txtGoldDolphin->text, "04:58");
  Send::SendMsg(SendType::UseAD, {false, ADType::GoldDolphin});
  Send::SendMsg(SendType::UseAD, {false, ADType::GoldDolphin});
  Send::SendMsg(SendType::UseAD, {false, ADType::ADCar});
  EXPECT_EQ(height(), 0);
  EXPECT_FALSE(Shown(Counters().adCar));

  // A counter switched off by its own message leaves the count alone.
  Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
  Send::SendMsg(SendType::EnableADCarCounter, {false});
  EXPECT_FALSE(Shown(Counters().adCar));
  EXPECT_FLOAT_EQ(height(), row);
  // A new opening starts the column again.
  WindowMgr::Instance().CloseWindow<MainWindow>();
  game_.RunSeconds(1);
  WindowMgr::Instance().OpenWindow<MainWindow>();
  game_.RunSeconds(1);
  EXPECT_EQ(height(), 0);
  EXPECT_FALSE(Shown(Counters().adCar));
}

TEST_F(MainWindowTest, ClosedTheBarsHearNothingAndReopenedTheyShowTheWorldAsItIs) {
  BuyFirstFloor();
  game_.RunSeconds(5);
  WindowMgr::Instance().CloseWindow<MainWindow>();
  game_.RunSeconds(1);
  ASSERT_FALSE(Window().hasOpen);
  const std::string before = Bottom().txtCoin->text;
  Wallet().SetOffsetGold(Wallet().OffsetGold() + 5000);
  EXPECT_EQ(Bottom().txtCoin->text, before);
  WindowMgr::Instance().OpenWindow<MainWindow>();
  game_.RunSeconds(1);
  EXPECT_EQ(Bottom().txtCoin->text, ToolMgr::Instance().ACNum(Wallet().OffsetGold(), false, 3));
  EXPECT_EQ(BarButtons(), (std::vector<bool>{true, true, false}));
}

TEST_F(MainWindowTest, ThePortShortcutShowsWhileTheOpenPortIsOutOfViewAndFliesTheCameraThere) {
  TopPanelProxy& top = *Window().topPanelProxy;
  EXPECT_FALSE(Shown(top.btnPort));
  EXPECT_EQ(top.imgPort->sprite, "pier_Normal");
  EXPECT_NE(top.imgPort->loadedSprite, nullptr);
  // A locked port keeps the shortcut away whatever the camera sees.
  Send::SendMsg(SendType::ChangePortFocus, {false});
  EXPECT_FALSE(Shown(top.btnPort));

  for (int floor = 0; floor < 2; ++floor) test::Floor(1, floor).Unlock();
  PortInfo& port = *Worlds().curWorld->portInfo;
  Wallet().SetGold(port.GetUnlockCost());
  port.TryUnlock();
  ASSERT_TRUE(Worlds().CheckPortUnlock());
  // The camera looks at the port once it is open, which keeps the shortcut away; looking elsewhere
  // brings it.
  game_.RunSeconds(1);
  ASSERT_TRUE(CameraMgr::Instance().focusPort());
  EXPECT_FALSE(Shown(top.btnPort));
  Send::SendMsg(SendType::ChangePortFocus, {false});
  ASSERT_TRUE(Shown(top.btnPort));

  // The badge shows while the port holds something to collect.
  EXPECT_FALSE(Shown(top.portTipGO));
  port.SetPortGold(500);
  Send::SendMsg(SendType::RefreshPortTip);
  EXPECT_TRUE(Shown(top.portTipGO));
  port.SetPortGold(0);
  Send::SendMsg(SendType::RefreshPortTip);
  EXPECT_FALSE(Shown(top.portTipGO));

  game_.ClearMessages();
  game_.played().Clear();
  ASSERT_TRUE(game_.Tap("MainWindow/Root/Top/RightPanel/btnPort"));
  const auto focus = game_.MessagesOf(SendType::CameraFocus);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(ArgAt<Vector3>(focus[0].args, 0), WorldViewMgr::Instance().GetCollectPoint()->position());
  EXPECT_EQ(game_.played().SoundsOf("Lnterface click").size(), 1u);
}

TEST_F(MainWindowTest, ThePortShortcutShowsThePierOfEachWorldsKind) {
  BuyFirstFloor();
  TopPanelProxy& top = *Window().topPanelProxy;
  ASSERT_TRUE(game_.Tap(kNext));
  game_.RunSeconds(3);
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  EXPECT_EQ(top.imgPort->sprite, "pier_Ladder");
  EXPECT_NE(top.imgPort->loadedSprite, nullptr);
  EXPECT_FALSE(game_.log().Contains("Sprite is null"));
}

TEST_F(MainWindowTest, WithoutAWaitingTruckTheTruckArrowNeverShows) {
  ASSERT_TRUE(Window().tipFactoryGO);
  EXPECT_FALSE(Window().tipFactoryGO->activeSelf());
  for (SendType type : {SendType::RefreshFactoryTip, SendType::ChangeFactoryFocus}) {
    Send::SendMsg(type, {false});
    game_.Step();
    EXPECT_FALSE(Window().tipFactoryGO->activeSelf());
    EXPECT_FALSE(engine::Tweens::IsTweening(Window().tipFactoryGO->transform()));
  }
}

TEST(TruckArrowTest, TurnsTowardTheTruckAndTheOtherWayWhenItIsBehindTheCamera) {
  // A canvas of the screen's own size, centre (375, 667).
  const Vector2 size{750, 1334};
  struct Case {
    const char* where;
    Vector3 viewport, screenPoint;
    float angle;
  };
  for (const Case& c : {Case{"above the centre", {0.5f, 0.75f, 10}, {375, 1000, 10}, 0},
                        Case{"right of the centre", {0.9f, 0.5f, 10}, {675, 667, 10}, -90},
                        Case{"left of the centre", {0.1f, 0.5f, 10}, {75, 667, 10}, 90},
                        Case{"below the centre", {0.5f, 0.25f, 10}, {375, 333.5f, 10}, -180},
                        Case{"behind the camera", {-0.5f, -0.75f, -10}, {-375, -1000, -10}, 0}}) {
    EXPECT_NEAR(MainWindow::ArrowAngle(c.viewport, c.screenPoint, size, size), c.angle, 1e-3) << c.where;
  }
}

}  // namespace
}  // namespace rw
