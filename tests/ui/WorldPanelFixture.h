// A fixture for the in-world facility panels of the running game: the camera brought to a panel,
// its children found by path, read and tapped as a player sees and touches them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "harness/GameHarness.h"
#include "types/CurrencyType.h"

namespace rw::test {

// Where the camera sees `target` straight ahead: at least 14 back along its view, and no lower
// than it stands (the lock world's camera looks from farther away).
inline engine::Vector3 FacingPoint(engine::Vector3 target) {
  const engine::Transform* camera = engine::Camera::main()->transform();
  const engine::Vector3 forward = camera->forward();
  const float back = forward.y < 0 ? (camera->position().y - target.y) / -forward.y : 0;
  return target - forward * std::max(14.0f, back);
}

class WorldPanelFixture : public ::testing::Test {
 protected:
  // The root of panel `index` of the facility under test, none when it is not bound.
  virtual engine::Transform* Panel(int index) const = 0;

  // The camera flies to where it sees the panel straight ahead.
  void LookAt(int index) {
    Send::SendMsg(SendType::CameraFocus, {FacingPoint(Root(index)->position())});
    game.RunSeconds(1.5);
  }

  engine::Transform* Root(int index) const {
    engine::Transform* panel = Panel(index);
    EXPECT_NE(panel, nullptr) << "panel " << index;
    return panel;
  }
  engine::Transform* At(int index, const std::string& path) const {
    engine::Transform* found = Root(index) != nullptr ? Root(index)->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  bool Shown(int index, const std::string& path) const {
    return At(index, path)->gameObject()->activeInHierarchy();
  }
  std::string TextOf(int index, const std::string& path) const {
    return At(index, path)->GetComponent<engine::Text>()->text;
  }
  void ExpectPaint(int index, const std::string& path, const char* image, const char* shadow) const {
    const ToolMgr& tools = ToolMgr::Instance();
    EXPECT_EQ(At(index, path)->GetComponent<engine::Image>()->color, tools.HexToColor(image)) << path;
    EXPECT_EQ(At(index, path)->GetComponent<engine::Shadow>()->effectColor, tools.HexToColor(shadow)) << path;
  }
  static void SetGold(double gold) {
    CurrencyMgr::Instance().SetGold(gold);
    Send::SendMsg(SendType::GoldChange);
  }
  bool Tap(int index, const std::string& path) {
    const bool tapped = game.TapObject(At(index, path));
    game.Step(2);
    return tapped;
  }

  // A tap on a panel's collect button while `waiting` gold waits: the gold is banked once with
  // the collect sound and a light haptic, and ten gold coins fly from the button.
  void ExpectCollectPays(int index, const std::string& button, double waiting) {
    const double gold = CurrencyMgr::Instance().Gold();
    game.played().Clear();
    game.ClearMessages();
    ASSERT_TRUE(Tap(index, button));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + waiting);
    EXPECT_EQ(game.played().SoundsOf("ResourceCollect").size(), 1u);
    EXPECT_EQ(game.played().haptics(), std::vector<int>{SettingsMgr::kLightImpact});
    const auto flights = game.MessagesOf(SendType::ShowFlyCoin);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(ArgAt<CurrencyType>(flights[0].args, 0), CurrencyType::Gold);
    EXPECT_EQ(ArgAt<int>(flights[0].args, 2), 10);
    EXPECT_TRUE(ArgAt<bool>(flights[0].args, 3));
  }

  GameHarness game;
};

}  // namespace rw::test
