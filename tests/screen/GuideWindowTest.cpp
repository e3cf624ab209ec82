/*
 * Checks when the tutorial overlay shows its hand and where it puts it. The current step is a
 * field of GuideMgr: a test writes the field, then sends the matching message, SetBuildGuide,
 * SetGuide or SetPrestigeGuide, and the open GuideWindow adjusts its hand. The message carries no
 * step, so the field must be written before it is sent. Visibility is checked straight after the
 * send, the position only after a further frame.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Camera.h"
#include "framework/ScreenTap.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "meta/GuideMgr.h"
#include "ui/GuideWindow.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::GameHarness;

// The tutorial overlay over the playing game, sent the steps as the tutorials send them.
class GuideWindowTest : public ::testing::Test {
 protected:
  GuideWindow* Guide() { return GuideWindow::Instance(); }
  // Reads the hand's own flag, whatever the state of its parents, so it can also be used while the
  // window is closed.
  bool HandShown() { return Guide()->hand->gameObject()->activeSelf(); }
  bool PinchShown() { return Guide()->scaleHand->activeSelf(); }
  void Open() {
    WindowMgr::Instance().OpenWindow<GuideWindow>();
    game.Step();
  }

  // The game boots as the fixture is constructed, so the window and the managers are ready before
  // a test body runs.
  GameHarness game;
};

TEST_F(GuideWindowTest, OpensWithTheTapHandAndIsNotCountedAmongTheOpenWindows) {
  // Counted before SetScale brings the guide up, so an equal count afterwards shows that the guide
  // is left out.
  const int before = WindowMgr::Instance().GetOpenCountWithOutGuide();
  Guide()->SetScale();
  EXPECT_FALSE(HandShown());
  EXPECT_TRUE(PinchShown());
  EXPECT_EQ(WindowMgr::Instance().GetOpenCountWithOutGuide(), before);
  // The pinch hand was the last one shown, so closing and reopening proves that opening itself
  // goes back to the tap hand.
  WindowMgr::Instance().CloseWindow<GuideWindow>();
  Open();
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(PinchShown());
  // Switches to the pinch hand first; without this the checks below would hold even if
  // SetCollectMoney did nothing.
  Guide()->SetScale();
  Guide()->SetCollectMoney();  // already open: the hands change all the same
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(PinchShown());
}

TEST_F(GuideWindowTest, TheBuildStepsShowOrHideTheHandAndLeaveItForStepsOfNoUse) {
  Open();
  struct Case {
    GuideBuildPeopleType step;
    bool shownBefore;
    bool shownAfter;
  };
  // None runs from both starting values, because one run could not tell a hand left alone from a
  // hand set to that value. The other steps start from the opposite of what they should give, so a
  // step that does nothing fails: Hire, for example, starts hidden and must end shown.
  for (const Case c :
       {Case{GuideBuildPeopleType::None, true, true}, Case{GuideBuildPeopleType::None, false, false},
        Case{GuideBuildPeopleType::CameraToDam, true, false},
        Case{GuideBuildPeopleType::ClickUpgrade, false, true},
        Case{GuideBuildPeopleType::WaitUIOpen, true, false}, Case{GuideBuildPeopleType::Hire, false, true},
        Case{GuideBuildPeopleType::CloseUI, false, true},
        Case{GuideBuildPeopleType::FinishGuide, true, false}}) {
    SCOPED_TRACE(EnumName(c.step) + (c.shownBefore ? " from shown" : " from hidden"));
    // Sets the starting value directly, so a case does not depend on what the previous one left.
    Guide()->hand->gameObject()->SetActive(c.shownBefore);
    GuideMgr::Instance().m_guideBuildType = c.step;
    Send::SendMsg(SendType::SetBuildGuide);
    EXPECT_EQ(HandShown(), c.shownAfter);
  }
}

TEST_F(GuideWindowTest, TheMainAndPrestigeStepsShowOrHideTheHand) {
  Open();
  GuideMgr& guide = GuideMgr::Instance();
  // The hand is up after Open, so hiding it here is a visible change, and ClickDamTip then has to
  // bring it back.
  guide.m_curGuideType = GuideType::FinishGuide;
  Send::SendMsg(SendType::SetGuide);
  EXPECT_FALSE(HandShown());
  guide.m_curGuideType = GuideType::ClickDamTip;
  Send::SendMsg(SendType::SetGuide);
  EXPECT_TRUE(HandShown());

  struct Case {
    GuidePrestigeType step;
    bool shownBefore;
    bool shownAfter;
  };
  // FinishGuide leaves the hand as it was here, unlike the main and build tutorials, where the
  // step of that name hides it. That is why it runs from both starting values, as None does.
  for (const Case c :
       {Case{GuidePrestigeType::None, false, false}, Case{GuidePrestigeType::None, true, true},
        Case{GuidePrestigeType::FinishGuide, false, false}, Case{GuidePrestigeType::FinishGuide, true, true},
        Case{GuidePrestigeType::ClickAchievement, false, true},
        Case{GuidePrestigeType::WaitWindow, true, false}, Case{GuidePrestigeType::ClickReward, false, true},
        Case{GuidePrestigeType::GetFreeReward, false, true}}) {
    SCOPED_TRACE(EnumName(c.step) + (c.shownBefore ? " from shown" : " from hidden"));
    Guide()->hand->gameObject()->SetActive(c.shownBefore);
    guide.m_guidePrestigeType = c.step;
    Send::SendMsg(SendType::SetPrestigeGuide);
    EXPECT_EQ(HandShown(), c.shownAfter);
  }
}

// The hand lands over the build button where the player sees it on the screen.
TEST_F(GuideWindowTest, TheHandPointsAtTheBuildButtonOnTheScreen) {
  Open();
  GuideMgr::Instance().m_guideBuildType = GuideBuildPeopleType::ClickUpgrade;
  Send::SendMsg(SendType::SetBuildGuide);
  game.Step();
  const std::optional<engine::Vector2> hand = ScreenTap::ScreenPointOf("GuideWindow/Root/Click");
  ASSERT_TRUE(hand.has_value());
  // The button stands in the world and the hand on a canvas, so both are brought to screen
  // coordinates before they are compared, with a tolerance of 2 on each axis.
  const engine::Vector3 button =
      engine::Camera::main()->WorldToScreenPoint(WorldViewMgr::Instance().GetBtnBuildPos());
  EXPECT_NEAR(hand->x, button.x, 2);
  EXPECT_NEAR(hand->y, button.y, 2);
}

// At the main tutorial's first two steps the hand lands over the first floor's unlock button,
// then over its detail button, where the player sees them.
TEST_F(GuideWindowTest, TheHandPointsAtTheMainTutorialsButtonOnTheScreen) {
  Open();
  // Both steps run in the same open window, so the second also checks that the hand moves on from
  // where the first one put it.
  for (GuideType step : {GuideType::StartGuide, GuideType::ClickDamTip}) {
    SCOPED_TRACE(EnumName(step));
    GuideMgr::Instance().m_curGuideType = step;
    Send::SendMsg(SendType::SetGuide);
    game.Step();
    // Asked for after the step is set, since the point depends on the current step. A null point
    // ends the whole test, not just this round of the loop.
    const engine::Transform* point = WorldViewMgr::Instance().GetGuidePoint();
    ASSERT_NE(point, nullptr);
    const std::optional<engine::Vector2> hand = ScreenTap::ScreenPointOf("GuideWindow/Root/Click");
    ASSERT_TRUE(hand.has_value());
    const engine::Vector3 button = engine::Camera::main()->WorldToScreenPoint(Util::GetControlPos(point));
    EXPECT_NEAR(hand->x, button.x, 2);
    EXPECT_NEAR(hand->y, button.y, 2);
  }
}

TEST_F(GuideWindowTest, ClosedItHearsNoSteps) {
  Open();
  WindowMgr::Instance().CloseWindow<GuideWindow>();
  // FinishGuide would hide the hand in an open window, so the hand is shown first; finding it
  // still shown means the closed window did not react.
  Guide()->hand->gameObject()->SetActive(true);
  GuideMgr::Instance().m_guideBuildType = GuideBuildPeopleType::FinishGuide;
  Send::SendMsg(SendType::SetBuildGuide);
  EXPECT_TRUE(HandShown());
}

}  // namespace
}  // namespace rw
