#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "framework/LanguageMgr.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "ui/QVMsgTipWindow.h"

namespace rw {
namespace {

using test::GameHarness;

// The toast over the playing game, driven by frames as the player sees it.
class ToastTest : public ::testing::Test {
 protected:
  QVMsgTipWindow* Toast() { return QVMsgTipWindow::Instance(); }
  bool Open() const {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "QVMsgTipWindow") != open.end();
  }
  bool Shown() { return Toast()->gameObject()->activeInHierarchy(); }
  std::string Title() { return Toast()->txtTitle->text; }
  std::string AnimState() { return Toast()->m_anim->currentStateName(); }

  GameHarness game;
};

TEST_F(ToastTest, ShowsItsTextForOneAndAHalfSecondsThenPlaysItsCloseAndCloses) {
  Toast()->ShowTip("Get {0} Cash!", {std::string("1.23K")});
  EXPECT_TRUE(Open());
  EXPECT_EQ(Title(), "Get 1.23K Cash!");
  game.RunSeconds(1.4);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(AnimState(), "Show");
  EXPECT_FALSE(Toast()->coDelay);
  game.RunSeconds(0.2);  // past 1.5 s: the close animation plays, the window still shows
  EXPECT_TRUE(Open());
  EXPECT_EQ(AnimState(), "Close");
  EXPECT_TRUE(Toast()->coDelay);
  game.RunSeconds(0.5);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Toast()->coDelay);

  // Shown again, it counts from the start.
  Toast()->ShowTip("Not much diamonds");
  EXPECT_EQ(Title(), "Not much diamonds");
  game.RunSeconds(1.4);
  EXPECT_TRUE(Open());
  EXPECT_EQ(AnimState(), "Show");
  game.RunSeconds(0.7);
  EXPECT_FALSE(Open());
}

// A second message while the toast is up, counting or closing, replaces the text only: the toast
// closes when the first would have.
TEST_F(ToastTest, ASecondMessageReplacesTheTextButNotTheTiming) {
  for (const double second : {1.0, 1.7}) {
    SCOPED_TRACE(second);
    Toast()->ShowTip("Get {0} Cash!", {std::string("5")});
    game.RunSeconds(second);
    Toast()->ShowTip("Get {0} Boost!", {std::string("2")});
    EXPECT_EQ(Title(), "Get 2 Boost!");
    game.RunSeconds(2.1 - second);
    EXPECT_FALSE(Open());
  }
}

TEST_F(ToastTest, TheCloseButtonSkipsTheRestOfTheCountButNotTheCloseAnimation) {
  Toast()->ShowTip("Not much diamonds");
  game.RunSeconds(0.2);
  ASSERT_TRUE(game.Tap("QVMsgTipWindow/Root/btnClose"));
  game.Step();
  EXPECT_EQ(AnimState(), "Close");
  ASSERT_TRUE(Toast()->coDelay);
  const engine::RoutineHandle closing = Toast()->coDelay;
  game.RunSeconds(0.2);
  // During the close animation a tap changes nothing.
  ASSERT_TRUE(game.Tap("QVMsgTipWindow/Root/btnClose"));
  EXPECT_EQ(Toast()->coDelay, closing);
  EXPECT_EQ(Toast()->curTime, 0);
  EXPECT_TRUE(Open());
  game.RunSeconds(0.3);
  EXPECT_FALSE(Open());
}

TEST_F(ToastTest, TheNoAdMessageIsInThePlayersLanguage) {
  Toast()->ShowNoAdTip();
  EXPECT_EQ(Title(), "No Ad Ready!");
  game.RunSeconds(2.1);
  LanguageMgr::Instance().SetCurLang(LanguageMgr::ChineseSimplified);
  Toast()->ShowNoAdTip();
  EXPECT_EQ(Title(), "暂无可播放的广告！");
}

}  // namespace
}  // namespace rw
