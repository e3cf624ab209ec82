// The dam floor panels of the running game, reached and tapped as a player does: through the camera
// on the floors' world-space panels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/services/AdMediationService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindow.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/WindowMgr.h"
#include "harness/BuildWorkers.h"
#include "harness/GameHarness.h"
#include "harness/ObjectTap.h"
#include "world/DamItemView.h"
#include "world/WorldTestSupport.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace rw::test {

inline constexpr const char* kUnlockButton = "DamUnlockUI/btnUpgrade";
inline constexpr const char* kDetailButton = "DamUpUI/btnUpgrade";
inline constexpr const char* kLevelUpButton = "DamUI/btnUpgrade";
inline constexpr const char* kConfirmButton = "FactoryUI/BuildingFinish/btnComplete";

inline std::string Price(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

class DamPanelFixture : public ::testing::Test {
 protected:
  // No ad ever fills, so a rewarded action on a panel or window is granted only by a skip-ad
  // ticket, and no interstitial shows.
  DamPanelFixture() {
    engine::AdMediationService::SetBehaviourOverride(
        engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::None));
  }
  ~DamPanelFixture() override { engine::AdMediationService::SetBehaviourOverride(std::nullopt); }
  // The tests hand the pieces in themselves.
  void SetUp() override { DismissBuildWorkers(); }

  static DamItemView& View(int floor) { return *WorldViewMgr::Instance().View()->GetDamItemView(floor); }

  // The control at `path` under floor `floor`'s panel; the test fails when it is missing.
  static engine::Transform* At(int floor, const std::string& path) {
    engine::GameObject* panel = View(floor).Panel().itemGO();
    engine::Transform* found = panel != nullptr ? panel->transform()->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << "floor " << floor << ": " << path;
    return found;
  }
  static bool Shown(int floor, const std::string& path) {
    engine::Transform* found = At(floor, path);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }
  static std::string TextOf(int floor, const std::string& path) {
    engine::Transform* found = At(floor, path);
    auto* text = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<none>";
  }
  static engine::Color ColorOf(int floor, const std::string& path) {
    return At(floor, path)->GetComponent<engine::Image>()->color;
  }
  static float FillOf(int floor, const std::string& path) {
    return At(floor, path)->GetComponent<engine::Image>()->fillAmount();
  }
  bool Tap(int floor, const std::string& path) {
    const bool tapped = game.TapObject(At(floor, path));
    game.Step(2);
    return tapped;
  }
  static engine::Color Hex(const char* hex) { return ToolMgr::Instance().HexToColor(hex); }

  // Sets the gold as a purchase elsewhere would, and lets the panels hear of it.
  static void SetGold(double gold) {
    Wallet().SetGold(gold);
    Send::SendMsg(SendType::GoldChange);
  }

  // One piece of the resource the floor needs now, reserved and handed in as a build worker does.
  static void DeliverPiece() {
    const BuildItemType type = Worlds().GetCurBuildType();
    Send::SendMsg(SendType::AddBuildOffset, {1});
    Send::SendMsg(SendType::AddBuildCount, {type});
  }

  // Opens floor 0 of a fresh store on its panel, with the gold the store starts with.
  void OpenFloorZero() {
    game.Step(2);
    ASSERT_DOUBLE_EQ(Wallet().Gold(), Floor(1, 0).GetUnlockCost(-1));
    ASSERT_TRUE(Tap(0, kUnlockButton));
    ASSERT_EQ(Floor(1, 0).State(), UnlockState::Unlock);
  }

  // Buys floor 1 on its panel with just enough gold.
  void BuyFloorOne() {
    SetGold(Floor(1, 1).GetUnlockCost(-1));
    ASSERT_TRUE(Tap(1, kUnlockButton));
    ASSERT_EQ(Floor(1, 1).State(), UnlockState::WaitCount);
  }

  // Buys floor 1, has all its pieces delivered and confirms it on its panel.
  void OpenFloorOne() {
    BuyFloorOne();
    while (Floor(1, 1).State() == UnlockState::WaitCount) DeliverPiece();
    ASSERT_TRUE(Tap(1, kConfirmButton));
    ASSERT_EQ(Floor(1, 1).State(), UnlockState::Unlock);
    // The second floor offers the port, and the camera flies there; the player looks back at the dam.
    game.RunSeconds(5.1);
    Send::SendMsg(SendType::CameraFocus, {WorldViewMgr::Instance().GetDamCameraPosByIndex(1)});
    game.RunSeconds(1);
  }

  // Levels open floor `floor` to the top by taps on its detail card (opened first when closed),
  // paying each level with just its price.
  void LevelToTop(int floor) {
    if (At(floor, "DamUI")->localScale().x == 0) {
      ASSERT_TRUE(Tap(floor, kDetailButton));
      game.RunSeconds(0.5);
    }
    DamItemInfo& info = Floor(1, floor);
    while (info.Level() < DamItemInfo::MAX_LEVEL) {
      const int level = info.Level();
      SetGold(info.GetUpgradeCost());
      ASSERT_TRUE(Tap(floor, kLevelUpButton));
      ASSERT_EQ(info.Level(), level + 1);
      game.RunSeconds(0.3);
    }
  }

  static bool IsOpen(const std::string& window) {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), window) != open.end();
  }
  // The control at `path` under window `window`; the test fails when it is missing.
  static engine::Transform* InWindow(const std::string& window, const std::string& path) {
    BaseWindow* win = WindowMgr::Instance().GetWindow(window);
    engine::Transform* found = win != nullptr ? win->transform()->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << window << ": " << path;
    return found;
  }
  static std::string TextIn(const std::string& window, const std::string& path) {
    engine::Transform* found = InWindow(window, path);
    auto* text = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<none>";
  }

  // The counter of each resource of floor 1, in the order of its construction entries.
  static std::vector<std::string> Counters() {
    std::vector<std::string> texts;
    engine::Transform* need = At(1, "BuildUI/Build progress/Need");
    for (engine::Transform* counter : need->children()) {
      if (!counter->gameObject()->activeSelf()) continue;
      engine::Transform* count = counter->Find("txtCount");
      texts.push_back(count->gameObject()->activeSelf() ? count->GetComponent<engine::Text>()->text : "done");
    }
    return texts;
  }

  GameHarness game;
};

}  // namespace rw::test
