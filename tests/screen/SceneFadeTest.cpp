// The top data window's scene fade in the booted game: it goes dark, the world changes under it,
// and it opens again once the new scene is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "types/DarkType.h"
#include "ui/TopDataWindow.h"
#include "world/WorldMgr.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::GameHarness;

class SceneFadeTest : public ::testing::Test {
 protected:
  static TopDataWindow& Bar() { return *TopDataWindow::Instance(); }
  static bool Dark() { return Bar().darkAnim->gameObject()->activeSelf(); }
  static bool Masked() { return Bar().mask->activeSelf(); }
  static int World() { return WorldMgr::Instance().CurWorldID(); }
  static std::string SceneName() { return WorldViewMgr::Instance().View()->ItemGO()->name(); }
  std::vector<SendType> Road() const {
    return game_.Sequence({SendType::EnableDark, SendType::RecycleAllPeople, SendType::ChangeWorld,
                           SendType::RefreshWorld, SendType::ChangeFinish});
  }
  // Frames until a message of `type` has been recorded; false after `limit` frames.
  bool StepUntil(SendType type, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (game_.CountOf(type) > 0) return true;
      game_.Step();
    }
    return game_.CountOf(type) > 0;
  }

  GameHarness game_;
};

TEST_F(SceneFadeTest, AWorldChangeByMessageGoesDarkSwitchesTheWorldUnderTheFadeAndLiftsIt) {
  game_.Step(2);
  ASSERT_FALSE(Dark());
  ASSERT_FALSE(Masked());
  const std::string firstScene = SceneName();
  game_.ClearMessages();

  Send::SendMsg(SendType::EnableDark, {DarkType::Next});
  EXPECT_TRUE(Dark());
  EXPECT_TRUE(Masked());
  EXPECT_EQ(Bar().curDarkType, DarkType::Next);

  // Fully dark: the people go back to their pools, and the world waits a moment longer.
  ASSERT_TRUE(StepUntil(SendType::RecycleAllPeople));
  EXPECT_EQ(World(), 1);
  EXPECT_EQ(game_.CountOf(SendType::ChangeWorld), 0);

  ASSERT_TRUE(StepUntil(SendType::ChangeFinish));
  EXPECT_EQ(World(), 2);
  EXPECT_NE(SceneName(), firstScene);
  EXPECT_TRUE(ArgAt<bool>(game_.MessagesOf(SendType::ChangeWorld)[0].args, 0));
  EXPECT_TRUE(Dark()) << "the new scene is ready before the fade opens";
  EXPECT_EQ(Road(),
            (std::vector<SendType>{SendType::EnableDark, SendType::RecycleAllPeople, SendType::ChangeWorld,
                                   SendType::RefreshWorld, SendType::ChangeFinish}));

  game_.RunSeconds(1);
  EXPECT_FALSE(Dark());
  EXPECT_FALSE(Masked());

  // The way back replays the fade from its start: the fade object was hidden in between.
  game_.ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  ASSERT_TRUE(StepUntil(SendType::ChangeFinish));
  EXPECT_EQ(World(), 1);
  EXPECT_EQ(SceneName(), firstScene);
  EXPECT_FALSE(ArgAt<bool>(game_.MessagesOf(SendType::ChangeWorld)[0].args, 0));
  game_.RunSeconds(1);
  EXPECT_FALSE(Dark());
  EXPECT_EQ(game_.CountOf(SendType::RecycleAllPeople), 1);
  EXPECT_EQ(game_.CountOf(SendType::ChangeWorld), 1);
}

TEST_F(SceneFadeTest, TheLatestPurposeBeforeDarkDownIsTheOneActedOn) {
  game_.Step(2);
  game_.ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  game_.Step();
  Send::SendMsg(SendType::EnableDark, {DarkType::Next});
  ASSERT_TRUE(StepUntil(SendType::ChangeFinish));
  EXPECT_EQ(World(), 2);
  EXPECT_EQ(game_.CountOf(SendType::RecycleAllPeople), 1) << "one fade, one dark moment";
  EXPECT_EQ(game_.CountOf(SendType::ChangeWorld), 1);
  game_.RunSeconds(1);
  EXPECT_FALSE(Dark());
}

TEST_F(SceneFadeTest, TheResetFadeAsksForTheResetAndAStrayChangeFinishLeavesTheNextFadeWhole) {
  game_.Step(2);
  // A finished scene without a fade only fires the trigger of the hidden fade.
  Send::SendMsg(SendType::ChangeFinish);
  game_.Step(30);
  EXPECT_FALSE(Dark());
  game_.ClearMessages();

  Send::SendMsg(SendType::EnableDark, {DarkType::Reset});
  ASSERT_TRUE(StepUntil(SendType::ResetWorld));
  EXPECT_EQ(game_.CountOf(SendType::RecycleAllPeople), 1) << "the stale trigger did not skip the dark";
  EXPECT_EQ(game_.CountOf(SendType::ChangeWorld), 0);
  EXPECT_TRUE(Dark());
  EXPECT_TRUE(Masked());
}

}  // namespace
}  // namespace rw
