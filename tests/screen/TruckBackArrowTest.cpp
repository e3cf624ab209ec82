// The main window's arrow to a truck back with cash, in the running game: it pops in when the truck
// waits for its tap while the factory is out of view, turns toward the truck, goes while the
// camera looks at the factory, and a tap on it brings the camera to the collect area.
#include <gtest/gtest.h>

#include <functional>

#include "actors/CarMgr.h"
#include "actors/vehicle/TruckProxy.h"
#include "engine/device/Device.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/UIRootTwoD.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "ui/MainWindow.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {
namespace {

using engine::Vector3;

class TruckBackArrowTest : public ::testing::Test {
 protected:
  TruckBackArrowTest() {
    test::SaveOpenFloors(1, 3, 25);
    LocalSave::SetString("Factory_1_STATE", "Unlock");
    game.Restart();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }
  static MainWindow& Window() { return *MainWindow::Instance(); }
  static bool ArrowShown() { return Window().tipFactoryGO->activeSelf(); }
  // The camera flies to `point` and stays.
  void LookFrom(Vector3 point) {
    Send::SendMsg(SendType::CameraFocus, {point});
    game.RunSeconds(2);
  }

  test::GameHarness game;
};

TEST_F(TruckBackArrowTest, TheArrowPointsAtATruckBackWithCashWhileTheFactoryIsOutOfView) {
  LookFrom(WorldViewMgr::Instance().GetDamCameraPosByIndex(0));
  ASSERT_FALSE(CameraMgr::Instance().focusFactory());
  TruckProxy* truck = CarMgr::Instance().truckList.at(0).get();
  ASSERT_FALSE(ArrowShown());
  ASSERT_TRUE(RunUntil([&] { return truck->GetState() == TruckState::WaitCollect; }, 600));
  ASSERT_TRUE(CarMgr::Instance().CheckWaitCollectTruck());
  ASSERT_TRUE(ArrowShown());
  game.RunSeconds(0.3);
  test::ExpectNear(Window().tipFactoryGO->transform()->localScale(), Window().defaultScale, "popped in");

  // It turns toward the truck's loading spot as the camera sees it.
  const engine::Camera* camera = engine::Camera::main();
  const Vector3 target = CarMgr::Instance().truckWaitRoot->position();
  const float angle = MainWindow::ArrowAngle(
      camera->WorldToViewportPoint(target), camera->WorldToScreenPoint(target),
      UIRootTwoD::Instance().normalCanvas->rootFrame().rect.size(),
      {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
  const float turned = Window().tipFactoryArrow->transform()->localEulerAngles().z;
  EXPECT_NEAR(std::remainder(turned - angle, 360.0f), 0, 0.01f);

  // A tap hides it and brings the camera to the collect area, where it stays hidden.
  game.ClearMessages();
  game.played().Clear();
  ASSERT_TRUE(game.Tap("MainWindow/Root/TruckBackUI"));
  EXPECT_FALSE(ArrowShown());
  const auto focus = game.MessagesOf(SendType::CameraFocus);
  ASSERT_EQ(focus.size(), 1u);
  test::ExpectNear(ArgAt<Vector3>(focus[0].args, 0), CarMgr::Instance().collectCameraPoint->position());
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  game.RunSeconds(2);
  EXPECT_TRUE(CameraMgr::Instance().focusFactory());
  Send::SendMsg(SendType::RefreshFactoryTip);
  EXPECT_FALSE(ArrowShown());

  // Looking away again while the truck still waits brings it back; looking at the factory sends it
  // off with a shrink.
  LookFrom(WorldViewMgr::Instance().GetDamCameraPosByIndex(0));
  ASSERT_FALSE(CameraMgr::Instance().focusFactory());
  EXPECT_TRUE(ArrowShown());
  LookFrom(CarMgr::Instance().collectCameraPoint->position());
  ASSERT_TRUE(CameraMgr::Instance().focusFactory());
  EXPECT_FALSE(ArrowShown());
}

}  // namespace
}  // namespace rw
