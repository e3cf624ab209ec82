/*
 * Pins down how the window manager creates, opens, groups and closes windows. Probe windows are
 * described by templates written at the start of a test and record their lifecycle calls in
 * ProbeSteps, so the order of calls can be compared as a list. The manager makes a window on first
 * use and keeps it, while openList holds the names of the open ones in opening order. Groups
 * decide which windows an opening or a change of game state closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/BaseWindow.h"
#include "framework/GameStateMgr.h"
#include "framework/UIRootTwoD.h"

namespace rw::test {
namespace {

using Steps = std::vector<std::string>;

class WindowMgrTest : public ScreenFixture {};

TEST_F(WindowMgrTest, AWindowIsMadeOnceAndRunsItsStepsInOrder) {
  WriteWindow("ProbeWindow");
  ProbeWindow* window = ProbeWindow::Instance();
  ASSERT_NE(window, nullptr);
  // Reading the instance makes the window, closed and hidden, on the canvas of its type.
  EXPECT_EQ(ProbeSteps(), Steps{"ProbeWindow.InitCtrl"});
  EXPECT_EQ(window->gameObject()->name(), "Win_ProbeWindow");
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_EQ(window->transform()->parent(), UIRootTwoD::Instance().normalCanvas->transform());
  EXPECT_TRUE(Windows().openList.empty());

  Windows().OpenWindow<ProbeWindow>();
  EXPECT_TRUE(window->gameObject()->activeSelf());
  Windows().OpenWindow<ProbeWindow>();  // already open: nothing happens
  Windows().CloseWindow<ProbeWindow>();
  Windows().CloseWindow<ProbeWindow>();  // already closed: nothing happens
  EXPECT_FALSE(window->gameObject()->activeSelf());
  Windows().OpenWindow<ProbeWindow>();
  // InitCtrl runs once per window, while InitMsg and ClearMsg pair up on each open and close. The
  // repeated calls add no steps. No CloseWindow step appears, because the manager was asked
  // directly rather than through the window.
  EXPECT_EQ(ProbeSteps(), (Steps{"ProbeWindow.InitCtrl", "ProbeWindow.OnPreOpen", "ProbeWindow.InitMsg",
                                 "ProbeWindow.OnOpen", "ProbeWindow.ClearMsg", "ProbeWindow.OnPreClose",
                                 "ProbeWindow.OnClose", "ProbeWindow.OnPreOpen", "ProbeWindow.InitMsg",
                                 "ProbeWindow.OnOpen"}));
  EXPECT_EQ(Windows().GetWindow("ProbeWindow"), window);
  EXPECT_EQ(Windows().openList, Steps{"ProbeWindow"});
}

TEST_F(WindowMgrTest, AWindowClosesItselfThroughTheManager) {
  WriteWindow("ProbeWindow");
  Windows().OpenWindow<ProbeWindow>();
  ProbeWindow::Instance()->CloseWindow();
  EXPECT_FALSE(ProbeWindow::Instance()->hasOpen);
  EXPECT_TRUE(Windows().openList.empty());
}

TEST_F(WindowMgrTest, OpeningAWindowOfAGroupClosesTheOthersOfThatGroupOnly) {
  WriteWindow("ProbeWindow", R"(, "group": 2)");
  WriteWindow("ProbeWindowB", R"(, "group": 2)");
  WriteWindow("ProbeWindowC", R"(, "group": 3)");
  WriteWindow("ProbeWindowD");
  Windows().OpenWindow<ProbeWindow>();
  Windows().OpenWindow<ProbeWindowC>();
  Windows().OpenWindow<ProbeWindowD>();
  // Leaves out the steps of the three windows opened above, so the list below holds just what
  // opening the fourth one causes.
  ProbeSteps().clear();

  Windows().OpenWindow<ProbeWindowB>();
  // The new window is made first: its group is in its template.
  EXPECT_EQ(ProbeSteps(), (Steps{"ProbeWindowB.InitCtrl", "ProbeWindow.CloseWindow", "ProbeWindow.ClearMsg",
                                 "ProbeWindow.OnPreClose", "ProbeWindow.OnClose", "ProbeWindowB.OnPreOpen",
                                 "ProbeWindowB.InitMsg", "ProbeWindowB.OnOpen"}));
  // The closed member leaves the list and the new window joins at the end; group 3 and the window
  // without a group are untouched.
  EXPECT_EQ(Windows().openList, (Steps{"ProbeWindowC", "ProbeWindowD", "ProbeWindowB"}));
  // The window opened last is drawn in front of the others of its canvas.
  engine::Transform* canvas = ProbeWindowB::Instance()->transform()->parent();
  // The last child is drawn on top, so opening has to move the window to the end of its canvas.
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), ProbeWindowB::Instance()->transform());

  // Group 0 closes only when asked for, each window through its own CloseWindow.
  Windows().CloseGroupWindow(0);
  // A template that names no group counts as group 0, which is why ProbeWindowD goes.
  EXPECT_EQ(Windows().openList, (Steps{"ProbeWindowC", "ProbeWindowB"}));
}

TEST_F(WindowMgrTest, AChangeOfGameStateClosesTheWindowsOfGroupsZeroToFourOnly) {
  WriteWindow("ProbeWindow");
  WriteWindow("ProbeWindowB", R"(, "group": 2)");
  WriteWindow("ProbeWindowC", R"(, "group": 4)");
  WriteWindow("ProbeWindowD", R"(, "group": 5)");
  Windows().OpenWindow<ProbeWindow>();
  Windows().OpenWindow<ProbeWindowB>();
  Windows().OpenWindow<ProbeWindowC>();
  Windows().OpenWindow<ProbeWindowD>();
  GameStateMgr::Instance().SwitchState(GameState::None);
  // Groups 0, 2 and 4 are closed and 5 stays, which sets the upper limit between 4 and 5.
  EXPECT_EQ(Windows().openList, Steps{"ProbeWindowD"});
}

TEST_F(WindowMgrTest, AGroupClosesEachMemberThroughItsOwnCloseWindow) {
  WriteWindow("ProbeWindow", R"(, "group": 4)");
  WriteWindow("StubbornWindow", R"(, "group": 4)");
  Windows().OpenWindow<StubbornWindow>();
  Windows().OpenWindow<ProbeWindow>();  // the stubborn member refuses to close
  // A refusal does not block the newcomer, so two windows of one group can be open together.
  EXPECT_EQ(Windows().openList, (Steps{"StubbornWindow", "ProbeWindow"}));
  Windows().CloseGroupWindow(4);
  // The stubborn window comes first in the list, so closing the group has to carry on past a
  // member that stays open.
  EXPECT_EQ(Windows().openList, Steps{"StubbornWindow"});
}

TEST_F(WindowMgrTest, AMissingTemplateIsLoggedOnceAndRememberedAsNoWindow) {
  // Each round looks up, opens and closes the same missing window; the counts below tell which
  // messages repeat.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Windows().GetWindow("GhostWindow"), nullptr);
    Windows().OpenWindow("GhostWindow");
    Windows().CloseWindow("GhostWindow");
  }
  // Nine calls lead to a single load attempt: the failure is remembered, so the template is not
  // searched for again.
  EXPECT_EQ(log.Count("无法获得窗口GhostWindow资源！"), 1);
  EXPECT_EQ(log.Count("Failed UIPrb_Local from ui/Win_GhostWindow"), 1);
  // This message does repeat, twice in each of the three rounds: 3 x 2 = 6.
  EXPECT_EQ(log.Count("open window fail window is null GhostWindow"), 6);
  EXPECT_TRUE(Windows().openList.empty());

  // A template without a window behaviour is no window either.
  data.Write("ui/Win_BareWindow.json",
             R"({"name": "BareWindow", "components": [{"type": "RectTransform"}]})");
  EXPECT_EQ(Windows().GetWindow("BareWindow"), nullptr);
  // The second lookup returns null from memory, so the error below is still counted once.
  EXPECT_EQ(Windows().GetWindow("BareWindow"), nullptr);
  EXPECT_EQ(log.Count("预制上没有挂对应的脚本:BareWindow"), 1);
}

TEST_F(WindowMgrTest, TheOpenCountLeavesOutTheTutorialWindow) {
  WriteWindow("ProbeWindow");
  WriteWindow("ProbeWindowB");
  Windows().OpenWindow<ProbeWindow>();
  Windows().OpenWindow<ProbeWindowB>();
  EXPECT_EQ(Windows().GetOpenCountWithOutGuide(), 2);
  // The name is put into the list directly and no such window is made, so the count must work on
  // names without looking the window up.
  Windows().openList.push_back("GuideWindow");
  EXPECT_EQ(Windows().GetOpenCountWithOutGuide(), 2);
}

}  // namespace
}  // namespace rw::test
