/*
 * Drives the booted game through its states and checks which windows are open afterwards. A test
 * builds a GameHarness, which has reached Main by the time its constructor returns, then acts on
 * the singletons and reads the outcome from them, from the recorded messages and from the captured
 * log. The harness has to come first, because the singletons belong to the game it boots. openList
 * is compared as an ordered list, so the order in which windows open is checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "framework/ABTestMgr.h"
#include "framework/BattleMgr.h"
#include "framework/GameStateMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "ui/LoadingWindow.h"
#include "ui/MainWindow.h"
#include "ui/TopDataWindow.h"

namespace rw {
namespace {

using test::GameHarness;
using Names = std::vector<std::string>;

TEST(GameStateTest, StartUpShowsTheLoadingScreenThenOpensTheMainScreenAndStartsPlay) {
  GameHarness game;
  GameStateMgr& states = GameStateMgr::Instance();
  EXPECT_EQ(states.curState, GameState::Main);
  EXPECT_EQ(states.preState, GameState::Loading);
  EXPECT_EQ(WindowMgr::Instance().openList, (Names{"MainWindow", "TopDataWindow"}));
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
  // The time away is settled first, then play starts, once.
  EXPECT_EQ(game.Sequence({SendType::OfflineTimeGain, SendType::StartBattle}),
            (std::vector<SendType>{SendType::OfflineTimeGain, SendType::StartBattle}));
  // Entering Main a second time logs this line, so its absence shows that start-up went from
  // Loading to Main in one switch.
  EXPECT_FALSE(game.log().Contains("The Same State, Please Check Code"));
  EXPECT_EQ(engine::Screen::targetFrameRate, 60);
  EXPECT_TRUE(ABTestMgr::HasInstance());
  // The closed loading window still has its instance; only its object is inactive.
  EXPECT_FALSE(LoadingWindow::Instance()->gameObject()->activeSelf());
}

TEST(GameStateTest, TheShippedWindowsSitOnTheirCanvasesInTheirGroups) {
  GameHarness game;
  struct Case {
    BaseWindow* window;
    const char* canvas;
    // The group decides what a state switch closes: the main window's 0 is within the closed range
    // of 0 to 4, the top bar's 5 is outside it.
    int group;
  };
  for (Case c :
       {Case{LoadingWindow::Instance(), "SystemPanel", 1}, Case{MainWindow::Instance(), "NormalPanel", 0},
        Case{TopDataWindow::Instance(), "NormalPanel", 5}}) {
    ASSERT_NE(c.window, nullptr);
    SCOPED_TRACE(c.window->gameObject()->name());
    EXPECT_EQ(c.window->transform()->parent()->name(), c.canvas);
    EXPECT_EQ(c.window->windowInfo()->group, c.group);
  }
  // The bar is drawn over the main screen.
  EXPECT_GT(TopDataWindow::Instance()->transform()->GetSiblingIndex(),
            MainWindow::Instance()->transform()->GetSiblingIndex());
}

TEST(GameStateTest, PlayStartsWithTheMainWindowAlreadyOpen) {
  GameHarness game;
  bool mainOpen = false;
  // The flag is read inside the handler, while SwitchState is still running. A check after the
  // call could not tell whether the window opened before or after the message.
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack(&mainOpen, nullptr, [&](const MsgArgs&) {
                      mainOpen = MainWindow::Instance()->hasOpen;
                    }));
  // Start-up sent its StartBattle before the handler was registered, so Main is entered again to
  // send another.
  GameStateMgr::Instance().SwitchState(GameState::Main);
  EXPECT_TRUE(mainOpen);
}

TEST(GameStateTest, SwitchingToMainAgainIsLoggedButStartsPlayAgain) {
  GameHarness game;
  // Drops the messages of start-up, so the counts of 1 below belong to this switch alone.
  game.ClearMessages();
  GameStateMgr::Instance().SwitchState(GameState::Main);
  EXPECT_TRUE(game.log().Contains(engine::LogType::Error, "The Same State, Please Check Code"));
  EXPECT_EQ(game.CountOf(SendType::StartBattle), 1);
  EXPECT_EQ(game.CountOf(SendType::OfflineTimeGain), 1);
  // Groups 0 to 4 were closed and the main window came back; the top bar, in a group of its own,
  // stayed open.
  EXPECT_EQ(WindowMgr::Instance().openList, (Names{"TopDataWindow", "MainWindow"}));
}

TEST(GameStateTest, OtherStatesCloseEveryGroupAndOpenTheirOwnWindowIfAny) {
  GameHarness game;
  GameStateMgr::Instance().SwitchState(GameState::None);
  EXPECT_EQ(WindowMgr::Instance().openList, Names{"TopDataWindow"});
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Main);

  // This game ships no battle window.
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  EXPECT_TRUE(game.log().Contains("无法获得窗口BattleWindow资源！"));
  EXPECT_TRUE(game.log().Contains("open window fail window is null BattleWindow"));

  // An undefined value is logged as an error but still stored as the current state.
  GameStateMgr::Instance().SwitchState(static_cast<GameState>(9));
  EXPECT_TRUE(game.log().Contains(engine::LogType::Error, "Undefined:9"));
  EXPECT_EQ(static_cast<int>(GameStateMgr::Instance().curState), 9);

  GameStateMgr::Instance().SwitchState(GameState::Loading);
  // The failed battle window left no entry behind in the list.
  EXPECT_EQ(WindowMgr::Instance().openList, (Names{"TopDataWindow", "LoadingWindow"}));
}

TEST(GameStateTest, TheABGroupIsSavedAndTheGroupTwoPlaysWithoutDragSmoothing) {
  GameHarness game;
  ABTestMgr::Instance().SetABGroupId(2);
  EXPECT_EQ(ABTestMgr::Instance().ABGroupId(), 2);
  EXPECT_EQ(LocalSave::GetInt(ABTestMgr::AB_GROUP_ID), 2);
  BattleMgr& battle = BattleMgr::Instance();
  // Saving group 2 has not touched the drag setting; it follows SetVersion, which can turn it off
  // and on again.
  EXPECT_TRUE(battle.enableDragSmooth);
  battle.SetVersion(2);
  EXPECT_FALSE(battle.enableDragSmooth);
  battle.SetVersion(1);
  EXPECT_TRUE(battle.enableDragSmooth);
}

}  // namespace
}  // namespace rw
