/*
 * Drives a booted game with messages, simulated taps, drags, wheel and touches, and checks where
 * the camera stands, how wide it sees and whether the player may control it. Camera work runs on
 * game time, so a typical test sends a request, runs the harness to a moment just before or after
 * an expected change, and reads the manager, the controller and both cameras. Times add up from
 * the request, which makes the order and length of the runs part of each check. Recorded messages
 * are cleared right before the action under test, since the counts cover everything sent since
 * then.
 */
#include <gtest/gtest.h>

#include "camera/WorldCameraFixture.h"
#include "engine/device/Device.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "game/FirstScene.h"
#include "meta/GuideMgr.h"
#include "world/WorldMgr.h"
#include "world/WorldTestSupport.h"
#include "world/camera/CameraMgr.h"

namespace rw::test {
namespace {

class CameraMgrTest : public WorldCameraFixture {
 protected:
  // A tap on the screen pixel, the frames it takes included.
  void TapAt(Vector2 pixel) {
    engine::InputSimulator::Tap(pixel);
    game.Step(2);
  }

  // Locked and Free are not opposites. Locked looks at the two player inputs only, and tests that
  // care whether the controller moves the camera check OpenCameraUpdate separately. During a
  // tutorial the update can be on with dragging off, and then neither of them holds.
  static bool Locked() { return !Ctrl().OpenCameraDrag && !Ctrl().OpenCameraZoom; }
  static bool Free() { return Ctrl().OpenCameraDrag && Ctrl().OpenCameraZoom && Ctrl().OpenCameraUpdate; }
};

TEST_F(CameraMgrTest, EachWorldStartsAtItsFirstFloorWithTheZoomOfItsKind) {
  struct Case {
    int worldID;
    float minFOV, focusFOV, maxFOV;
  };
  // World 2 starts at its narrowest view, as its focus equals its minimum of 18. World 1 starts
  // between its limits, at 45 within 35 to 60.
  for (const Case c : {Case{1, 35, 45, 60}, Case{2, 18, 18, 39}}) {
    SCOPED_TRACE(c.worldID);
    // World 1 is the booted one and world 2 is reached from it, so the cases must stay in this
    // order. The assertion stops the test from comparing world 2's numbers with another world.
    if (c.worldID == 2) {
      Send::SendMsg(SendType::ChangeWorld, {true});
      game.Step(2);
      ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 2);
    }
    ExpectNear(Position(), WorldViewMgr::Instance().GetDamCameraPosByIndex(0));
    EXPECT_FLOAT_EQ(Cameras().minFOV, c.minFOV);
    EXPECT_FLOAT_EQ(Cameras().focusFOV, c.focusFOV);
    EXPECT_FLOAT_EQ(Cameras().maxFOV, c.maxFOV);
    // The controller holds its own copy of the limits and its own wanted view. Both must agree
    // with the manager, and the two cameras must already be at the focus value, so that no zoom is
    // left to play after the world appears.
    EXPECT_FLOAT_EQ(Ctrl().minGraphicSize, c.minFOV);
    EXPECT_FLOAT_EQ(Ctrl().maxGraphicSize, c.maxFOV);
    EXPECT_FLOAT_EQ(Ctrl().OrSize(), c.focusFOV);
    EXPECT_FLOAT_EQ(MainCamera().fieldOfView, c.focusFOV);
    EXPECT_FLOAT_EQ(UiCamera().fieldOfView, c.focusFOV);
    EXPECT_TRUE(Ctrl().OpenEasing);
    EXPECT_TRUE(Free());
  }
}

// Each pass compares before and after a camera move, so a mapping worked out once from the
// starting pose would fail. The second pass runs on the camera made by the restart and would fail
// if the canvas still used the old one.
TEST_F(CameraMgrTest, WorldSpacePanelsAreSeenThroughTheMainCamera) {
  for (int boot = 0; boot < 2; ++boot) {
    SCOPED_TRACE(boot);
    const Vector3 panel{3, 2, 9};
    ExpectNear(engine::Canvas::WorldToScreenPoint(panel), MainCamera().WorldToScreenPoint(panel));
    Ctrl().SetCameraPos(Position() + Vector3{1, 0, 2}, true);
    ExpectNear(engine::Canvas::WorldToScreenPoint(panel), MainCamera().WorldToScreenPoint(panel));
    game.Restart();  // the new camera takes over
  }
}

TEST(CameraMgrScreenTest, WideScreensScaleWindowsRewardsAndIcons) {
  struct Case {
    int width, height;
    float window, reward, icon;
  };
  for (const Case c : {Case{1080, 1920, 1, 1, 1}, Case{1536, 2048, 0.8f, 0.7f, 0.6f}}) {
    SCOPED_TRACE(c.width);
    GameHarness::Options options;
    // The scales are checked for a screen size that has to be in place before the boot, hence a
    // harness that does not boot by itself and no fixture. The ratios are 1080 / 1920 = 0.5625,
    // where all scales stay 1, and 1536 / 2048 = 0.75, where each kind shrinks by its own amount.
    options.boot = false;
    GameHarness game(options);
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    game.Boot();
    EXPECT_FLOAT_EQ(CameraMgr::Instance().windowScale, c.window);
    EXPECT_FLOAT_EQ(CameraMgr::Instance().rewardScale, c.reward);
    EXPECT_FLOAT_EQ(CameraMgr::Instance().iconScale, c.icon);
  }
}

TEST_F(CameraMgrTest, OpeningAFloorFliesToItInHalfASecondWithInputLocked) {
  const int world = WorldMgr::Instance().CurWorldID();
  const Vector3 start = Position();
  // The fourth floor: opening the third also offers the factory, whose camera focus follows.
  const Vector3 floor3 = WorldViewMgr::Instance().GetDamCameraPosByIndex(3);
  // Without a real distance between the two floors, the checks for staying put and for being half
  // way would pass for a camera that does the wrong thing.
  ASSERT_GT(Vector3::Distance(start, floor3), 1);

  // Another world's floor, or a floor opened without the move flag, does not move the camera.
  Send::SendMsg(SendType::UnlockDam, {3, world + 1, true});
  Send::SendMsg(SendType::UnlockDam, {3, world, false});
  // Longer than the half second of a flight, so a flight wrongly started by either message would
  // have ended at the floor by now.
  game.RunSeconds(0.6);
  ExpectNear(Position(), start);
  EXPECT_TRUE(Free());

  // No frame runs between this message and the checks below it: the lock must be in place when the
  // send returns, or input of the same frame could still move the camera.
  Send::SendMsg(SendType::UnlockDam, {3, world, true});
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Ctrl().OpenCameraUpdate);
  game.RunSeconds(0.25);
  // A linear flight: half way at half time, give or take a frame.
  const float frameOfWay = Vector3::Distance(start, floor3) * kFrame / 0.5f;
  // One frame covers kFrame / 0.5 of the way, for example a thirtieth at 60 frames a second. The
  // tolerance of one and a half such steps allows for the frame on which the flight starts.
  ExpectNear(Position(), Vector3::Lerp(start, floor3, 0.5f), 1.5f * frameOfWay);
  EXPECT_TRUE(Locked());
  // 0.55 s in all, just past the end. The controller's target must have moved along with the
  // camera, because the controller takes over again here and would otherwise pull the view back to
  // the old target.
  game.RunSeconds(0.3);
  ExpectNear(Position(), floor3);
  ExpectNear(Ctrl().targetPos, floor3);
  EXPECT_TRUE(Free());
}

// Measured from the request, the wait lasts 2 s and the zoom out from 45 to 60 half a second. The
// flight follows, and the zoom back ends by 5.1 s. Each reading is taken inside one stage, away
// from its borders, so that a frame more or less does not matter.
TEST_F(CameraMgrTest, AnAreaFocusWaitsZoomsOutFliesZoomsBackAndHandsBack) {
  const Vector3 start = Position();
  const Vector3 port{8, 3, 15};
  game.ClearMessages();
  Send::SendMsg(SendType::CameraFocusArea, {port, true, true});
  EXPECT_TRUE(Locked());

  game.RunSeconds(1.9);  // the wait
  ExpectNear(Position(), start);
  EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 45);
  EXPECT_TRUE(Locked());

  game.RunSeconds(0.35);  // 0.25 s into the zoom out to the widest view, linear
  // Half of the 15 degrees gives 52.5. The zoom covers 30 degrees a second, so the tolerance of
  // 1.5 is worth 0.05 s.
  EXPECT_NEAR(MainCamera().fieldOfView, 45 + (60 - 45) * 0.5f, 1.5f);
  EXPECT_FLOAT_EQ(UiCamera().fieldOfView, MainCamera().fieldOfView);
  ExpectNear(Position(), start);

  game.RunSeconds(0.4);  // 2.65 s: the flight has begun
  EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 60);
  EXPECT_GT(Vector3::Distance(Position(), start), 0.01f);
  EXPECT_EQ(game.CountOf(SendType::ChangeWaitLockUI), 0);

  game.RunSeconds(1.95);  // 4.6 s: arrived, zooming back
  ExpectNear(Position(), port);
  EXPECT_LT(MainCamera().fieldOfView, 60);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(game.CountOf(SendType::ChangeWaitLockUI), 0);

  game.RunSeconds(0.5);  // 5.1 s: back at the resting view, control handed back
  EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 45);
  EXPECT_FLOAT_EQ(UiCamera().fieldOfView, 45);
  // Manager and controller each keep a target, and both have to name the port before control
  // returns. One left at the start would draw the camera away during the extra second run below.
  ExpectNear(Ctrl().targetPos, port);
  ExpectNear(Cameras().targetPos, port);
  EXPECT_FLOAT_EQ(Ctrl().OrSize(), 45);
  EXPECT_TRUE(Free());
  // Sent once, and only at the very end, as the zero counts above show. It carries the second
  // value of the request: true here, false in the test of two competing requests.
  auto sent = game.MessagesOf(SendType::ChangeWaitLockUI);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(ArgAt<bool>(sent[0].args, 0));
  game.RunSeconds(1);
  ExpectNear(Position(), port, 0.1f);  // the controller keeps it there
}

TEST_F(CameraMgrTest, ANewAreaFocusCancelsThePendingOneAndAFloorFocusWaitsForIt) {
  const int world = WorldMgr::Instance().CurWorldID();
  const Vector3 factory{-2, 3, 10};
  game.ClearMessages();
  Send::SendMsg(SendType::CameraFocusArea, {Vector3{8, 3, 15}, true, true});
  game.RunSeconds(1);
  Send::SendMsg(SendType::CameraFocusArea, {factory, false, true});
  // 2.5 s after the first request and 1.5 s after the second. The first would have zoomed out from
  // 2 s on, so a view still at 45 shows that its wait was dropped rather than left running beside
  // the new one.
  game.RunSeconds(1.5);  // the first one would be zooming out by now
  EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 45);

  // A floor flight that ends while the area focus waits leaves control locked for it. (Floor 3
  // offers no facility that the camera would fly to.)
  Send::SendMsg(SendType::UnlockDam, {3, world, true});
  // The second request is now 2.05 s old. Its zoom out may have begun but its flight has not, so
  // the camera still stands at the floor while the lock belongs to the area focus.
  game.RunSeconds(0.55);
  ExpectNear(Position(), WorldViewMgr::Instance().GetDamCameraPosByIndex(3));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Ctrl().OpenCameraUpdate);

  // Brings the second request to 5.55 s, past its whole sequence.
  game.RunSeconds(3.5);
  ExpectNear(Position(), factory);
  EXPECT_TRUE(Free());
  auto sent = game.MessagesOf(SendType::ChangeWaitLockUI);
  // A single message, with the second request's false. The cancelled request carried true, so a
  // leftover of it would show up as an extra message or as the wrong value.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(ArgAt<bool>(sent[0].args, 0));
}

TEST_F(CameraMgrTest, AWorldChangeEndsEveryFlightAndReturnsToFreeControl) {
  Send::SendMsg(SendType::CameraFocusArea, {Vector3{8, 3, 15}, true, true});
  // In the middle of the zoom out, which runs from 2 s to 2.5 s. The assertion makes sure that
  // there is a running sequence to end.
  game.RunSeconds(2.3);
  ASSERT_FALSE(Ctrl().OpenCameraUpdate);
  Send::SendMsg(SendType::ChangeFinish);
  EXPECT_TRUE(Free());
  ExpectNear(Position(), WorldViewMgr::Instance().GetDamCameraPosByIndex(0));
  // 5.3 s after the request, beyond its last stage. A stage that survived the world change would
  // have moved or widened the view by then.
  game.RunSeconds(3);
  ExpectNear(Position(), WorldViewMgr::Instance().GetDamCameraPosByIndex(0), 0.1f);
  EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 45);
}

TEST_F(CameraMgrTest, ATapOnEmptySceneryClosesTheDetailCardButATapOnAPanelDoesNot) {
  const Vector2 pixel{540, 700};
  Send::SendMsg(SendType::EnableDetail, {true, 2});  // a floor's detail card is open
  // Opening the card sends EnableDetail as well, so the record is emptied before the tap. The tap
  // must then send exactly one closing message, and CloseDetail must name floor 2, which the tap
  // itself knows nothing about.
  game.ClearMessages();
  TapAt(pixel);
  auto detail = game.MessagesOf(SendType::EnableDetail);
  ASSERT_EQ(detail.size(), 1u);
  ASSERT_EQ(detail[0].args.size(), 1u);  // [false], nothing more
  EXPECT_FALSE(ArgAt<bool>(detail[0].args, 0));
  auto closed = game.MessagesOf(SendType::CloseDetail);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(ArgAt<int>(closed[0].args, 0), 2);

  // A world-space panel under the pointer takes the tap.
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->SetLayer(kWorldUILayer);
  panel->AddComponent<engine::BoxCollider>();
  // The panel is put 5 units along the ray through the tapped pixel, so the same tap is sure to
  // point at its collider. This holds only while the camera stays where it is.
  engine::Ray ray = MainCamera().ScreenPointToRay({pixel.x, pixel.y, 0});
  panel->transform()->SetPosition(ray.GetPoint(5));
  game.ClearMessages();
  TapAt(pixel);
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 0);

  // The same panel on another layer does not.
  panel->SetLayer(0);
  // The count has been 0 since the last clearing, so 1 comes from this tap alone. The card was
  // closed by the first tap, which shows that a scenery tap sends its message whether or not a
  // card is open.
  TapAt(pixel);
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 1);
}

TEST_F(CameraMgrTest, TapsDoNothingWithThreeWindowsOpenOrWhileATutorialStepRuns) {
  const Vector2 pixel{540, 700};
  // The limit lies between two and three windows. Two are open after the boot and let taps
  // through, so a change in the windows open at the start would make this test meaningless.
  ASSERT_EQ(WindowMgr::Instance().GetOpenCountWithOutGuide(), 2);
  WindowMgr::Instance().OpenWindow("LoadingWindow");
  ASSERT_EQ(WindowMgr::Instance().GetOpenCountWithOutGuide(), 3);
  game.ClearMessages();
  TapAt(pixel);
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 0);
  EXPECT_FALSE(Cameras().CanCtrl());
  WindowMgr::Instance().CloseWindow("LoadingWindow");
  game.RunSeconds(0.5);
  TapAt(pixel);
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 1);

  // The flag is a plain field and tells nobody that it changed. It is set first and SetGuide is
  // sent second, so that whoever handles the message reads the new value. The same order holds for
  // switching it off.
  GuideMgr::Instance().m_isGuide = true;
  Send::SendMsg(SendType::SetGuide);
  EXPECT_FALSE(Ctrl().OpenCameraDrag);
  game.ClearMessages();
  TapAt(pixel);
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 0);
  GuideMgr::Instance().m_isGuide = false;
  Send::SendMsg(SendType::SetGuide);
  EXPECT_TRUE(Ctrl().OpenCameraDrag);
}

TEST_F(CameraMgrTest, TheConstructionTutorialFliesToTheFloorBeingBuilt) {
  // A floor in the WaitCount state is the one being built, and this is how GetBuildingIndex
  // arrives at 2. It has to be set before the guide message, because the flight goes to that
  // floor.
  Floor(WorldMgr::Instance().CurWorldID(), 2).SetState(UnlockState::WaitCount);
  ASSERT_EQ(WorldMgr::Instance().GetBuildingIndex(), 2);
  const Vector3 floor2 = WorldViewMgr::Instance().GetDamCameraPosByIndex(2);
  GuideMgr::Instance().m_canGuideBuildWorker = true;
  GuideMgr::Instance().m_guideBuildType = GuideBuildPeopleType::CameraToDam;
  game.ClearMessages();
  Send::SendMsg(SendType::SetBuildGuide);
  EXPECT_FALSE(Ctrl().OpenCameraDrag);
  EXPECT_FALSE(Ctrl().OpenCameraUpdate);
  game.RunSeconds(0.3);
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 0);
  // 0.6 s in all. The next tutorial step may be asked for only after the arrival, and only once,
  // or the tutorial would run ahead of the camera.
  game.RunSeconds(0.3);
  ExpectNear(Position(), floor2);
  ExpectNear(Ctrl().targetPos, floor2);
  EXPECT_TRUE(Ctrl().OpenCameraUpdate);
  EXPECT_FALSE(Ctrl().OpenCameraDrag);  // the tutorial still holds dragging
  EXPECT_EQ(game.CountOf(SendType::NextBuildGuide), 1);

  GuideMgr::Instance().m_guideBuildType = GuideBuildPeopleType::FinishGuide;
  Send::SendMsg(SendType::SetBuildGuide);
  EXPECT_FALSE(Ctrl().OpenCameraDrag);  // still a step of the construction tutorial
  GuideMgr::Instance().m_canGuideBuildWorker = false;
  Send::SendMsg(SendType::SetBuildGuide);
  EXPECT_TRUE(Ctrl().OpenCameraDrag);
}

TEST_F(CameraMgrTest, AFocusRequestEasesThereWithDraggingBlockedAndTheMonsterOnlyAimsTheCamera) {
  // The offset leaves the height alone, so the request is a move over the ground.
  const Vector3 goal = Position() + Vector3{3, 0, 4};
  Send::SendMsg(SendType::CameraFocus, {goal});
  EXPECT_TRUE(Ctrl().InnerBlockDrag);
  ExpectNear(Cameras().targetPos, goal);
  game.RunSeconds(2);
  EXPECT_LT(Vector3::Distance(Position(), goal), 0.1f);
  EXPECT_FALSE(Ctrl().InnerBlockDrag);

  const Vector3 here = Position();
  const Vector3 monster{-1, 2, 20};
  Send::SendMsg(SendType::CameraToMonster, {monster});
  // The view point is set back from the monster and keeps the camera's own height: for (-1, 2, 20)
  // it is x = -4.11 and z = 12.26. Only the manager's target changes, and the camera has to be
  // where it was a second later.
  ExpectNear(Cameras().targetPos, {monster.x - 3.11f, here.y, monster.z - 7.74f});
  game.RunSeconds(1);
  ExpectNear(Position(), here);
}

TEST_F(CameraMgrTest, DragAndWheelMoveTheCameraByTheFormulasAndKeepItInsideTheAreaOfTheZoom) {
  // Larger at the smallest view, smaller at the widest one.
  GiveCameraAreas(8, 14);
  Ctrl().EnableViewBlockRange = true;
  Ctrl().SetCameraPos({2, 12, 1}, true);
  const Vector3 start = Position();
  const float baseY = Ctrl().BaseY;
  const Vector2 from{540, 500};
  const Vector2 to{540, 1700};
  // The grabbed ground point stays under the finger: the target moves by the ground distance the
  // finger travelled, seen from where the camera was.
  const Vector3 asked = GroundUnder(from, baseY) + (start - GroundUnder(to, baseY));
  // The drag must ask for a point outside the area, or holding the target inside would not be
  // tested at all.
  ASSERT_FALSE(InsideInnerArea(asked));
  Vector2 centre;
  float half = 0;
  InnerSquare(centre, half);
  // For a square along the axes, the nearest point is found by limiting x and z separately. The
  // square is two-dimensional, so its y stands for the world's z, and the height passes through
  // unchanged.
  const Vector3 kept{std::clamp(asked.x, centre.x - half, centre.x + half), asked.y,
                     std::clamp(asked.z, centre.y - half, centre.y + half)};

  game.Drag(from, to, 0.5);
  ExpectNear(Ctrl().targetPos, kept);  // released beyond the area: back to its nearest edge point
  game.RunSeconds(2);
  EXPECT_LT(Vector3::Distance(Position(), kept), 0.1f);

  game.Wheel(1);  // one notch in: 4 degrees narrower
  EXPECT_FLOAT_EQ(Ctrl().OrSize(), 45 - 4);
  game.RunSeconds(2);
  EXPECT_LT(std::fabs(MainCamera().fieldOfView - 41), 0.1f);

  // Ten notches ask for 41 + 40 = 81 degrees, which stops at 60. The target must lie in the
  // smaller area right away, while the camera itself gets two seconds to ease there.
  game.Wheel(-10);  // all the way out: the area shrinks and the target comes with it
  EXPECT_FLOAT_EQ(Ctrl().OrSize(), 60);
  EXPECT_TRUE(InsideInnerArea(Ctrl().targetPos));
  game.RunSeconds(2);
  EXPECT_TRUE(InsideInnerArea(Position(), 0.1f));
}

TEST_F(CameraMgrTest, APinchZoomsTheWorldCameraWithinItsLimits) {
  // Areas this large, and equal at both zooms, keep the area limit out of a test that is about the
  // zoom alone.
  GiveCameraAreas(100, 100);
  engine::Input::touchSupported = true;
  engine::InputSimulator::TouchDown(0, {340, 1000});
  engine::InputSimulator::TouchDown(1, {740, 1000});
  // This frame records the starting distance of 400 pixels between the fingers. Without it the
  // next move would have nothing to be compared with.
  game.Step();
  engine::InputSimulator::TouchMove(1, {840, 1000});
  game.Step();
  // The fingers go from 400 to 500 pixels apart, and spreading them narrows the view. The 100
  // pixels count as a share of the screen width. The next move spreads them by another 1900 and
  // runs into the lower limit of 35.
  EXPECT_NEAR(Ctrl().OrSize(), 45 - 100 * Ctrl().RollerSensitivity / engine::Screen::width, 1e-4f);
  engine::InputSimulator::TouchMove(1, {2740, 1000});
  game.Step();
  EXPECT_FLOAT_EQ(Ctrl().OrSize(), 35);
}

}  // namespace
}  // namespace rw::test
