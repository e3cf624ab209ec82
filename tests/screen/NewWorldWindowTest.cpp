/*
 * Opens the new world window in a running game, taps its enter or close button, and reads the
 * outcome from the recorded messages, the recorded sounds and the window manager's open list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "types/DarkType.h"
#include "ui/NewWorldWindow.h"

namespace rw {
namespace {

using test::GameHarness;

class NewWorldWindowTest : public ::testing::Test {
 protected:
  // Goes by the window's name in the manager's open list, not by whether its object is active.
  bool Open() const {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "NewWorldWindow") != open.end();
  }

  GameHarness game;
};

TEST_F(NewWorldWindowTest, EnterAsksForTheResetFadeAndCloses) {
  WindowMgr::Instance().OpenWindow<NewWorldWindow>();
  game.RunSeconds(0.5);
  // Drops what start-up and the opening left behind, so the counts below belong to the tap alone.
  game.ClearMessages();
  game.played().Clear();
  ASSERT_TRUE(game.Tap("NewWorldWindow/Root/BG/btnEnter"));
  const auto dark = game.MessagesOf(SendType::EnableDark);
  // Stops the test on an empty list, which dark[0] below could not index.
  ASSERT_EQ(dark.size(), 1u);
  EXPECT_EQ(ArgAt<DarkType>(dark[0].args, 0), DarkType::Reset);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(game.played().sounds().empty());
}

TEST_F(NewWorldWindowTest, CloseOnlyCloses) {
  WindowMgr::Instance().OpenWindow<NewWorldWindow>();
  game.RunSeconds(0.5);
  game.ClearMessages();
  game.played().Clear();
  ASSERT_TRUE(game.Tap("NewWorldWindow/Root/BG/btnClose"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(game.CountOf(SendType::EnableDark), 0);
  EXPECT_TRUE(game.played().sounds().empty());
  // Opened again, it offers the same.
  WindowMgr::Instance().OpenWindow<NewWorldWindow>();
  game.RunSeconds(0.5);
  ASSERT_TRUE(game.Tap("NewWorldWindow/Root/BG/btnEnter"));
  EXPECT_EQ(game.CountOf(SendType::EnableDark), 1);
}

}  // namespace
}  // namespace rw
