#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/WorldCameraFixture.h"
#include "engine/core/Time.h"
#include "engine/input/InputSimulator.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"

namespace rw::test {
namespace {

// The unlock card of the first floor's in-world panel, on the world-space panel layer.
constexpr const char* kUnlockCard = "Riverbend(Clone)/Dam/DamRoot/Dam_Normal(Clone)/UI/DamUnlockUI";
constexpr Vector2 kEmptyWater{540, 700};

class WorldTapTest : public WorldCameraFixture {
 protected:
  // A tap on empty scenery while a floor's detail card is open: true when the world heard it and
  // closed the card.
  bool SceneryTapClosesTheCard() {
    Send::SendMsg(SendType::EnableDetail, {true, 0});
    game.ClearMessages();
    engine::InputSimulator::Tap(kEmptyWater);
    game.Step(2);
    return game.CountOf(SendType::EnableDetail) == 1;
  }

  static const std::vector<std::string>& Open() { return WindowMgr::Instance().openList; }
};

TEST_F(WorldTapTest, AShownPanelTakesAFingerThroughTheCameraAndAHiddenOneCannotBeTapped) {
  engine::Transform* card = engine::Scene::Current()
                                .Find("Riverbend(Clone)")
                                ->transform()
                                ->Find("Dam/DamRoot/Dam_Normal(Clone)/UI/DamUnlockUI");
  ASSERT_NE(card, nullptr);
  card->gameObject()->SetActive(false);
  const int frame = engine::Time::frameCount;
  EXPECT_FALSE(game.TapObject(kUnlockCard));  // hidden
  EXPECT_EQ(engine::Time::frameCount, frame);

  card->gameObject()->SetActive(true);
  Send::SendMsg(SendType::EnableDetail, {true, 0});
  game.ClearMessages();
  ASSERT_TRUE(game.TapObject(kUnlockCard));
  EXPECT_EQ(game.CountOf(SendType::EnableDetail), 0);  // the panel took it, the water did not

  // Moved off the screen, it cannot be reached.
  card->SetPosition(MainCamera().transform()->position() - MainCamera().transform()->forward() * 5);
  EXPECT_FALSE(game.TapObject(kUnlockCard));
}

TEST_F(WorldTapTest, AWindowOpenedTwiceIsOpenOnceAndTheWorldTakesTapsAgainWhenItCloses) {
  const std::vector<std::string> playing{"MainWindow", "TopDataWindow"};
  ASSERT_EQ(Open(), playing);

  WindowMgr::Instance().OpenWindow("TopDataWindow");  // asked for again while open
  EXPECT_EQ(Open(), playing);
  EXPECT_TRUE(SceneryTapClosesTheCard());

  WindowMgr::Instance().OpenWindow("LoadingWindow");
  WindowMgr::Instance().OpenWindow("LoadingWindow");
  EXPECT_EQ(Open(), (std::vector<std::string>{"MainWindow", "TopDataWindow", "LoadingWindow"}));
  EXPECT_FALSE(SceneryTapClosesTheCard());  // a third window keeps the world still

  WindowMgr::Instance().CloseWindow("LoadingWindow");
  game.RunSeconds(0.5);
  EXPECT_EQ(Open(), playing);
  EXPECT_TRUE(SceneryTapClosesTheCard());
}

}  // namespace
}  // namespace rw::test
