// The unlock buttons of the fishing arms, the aquatic show's spots and the lock world's scanner
// gates in the running game, tapped as a player does: hidden until the dam's fourth floor opens,
// then standing over the next spot, each tap asking for a rewarded ad that alone opens the spot,
// gone once every spot is open.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/services/AdMediationService.h"
#include "facilities/common/AdUnlockSpot.h"
#include "facilities/fishing/FishingInfo.h"
#include "facilities/lock/ScanningInfo.h"
#include "facilities/show/AquaticShowInfo.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "ui/WorldPanelFixture.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Transform;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

struct Facility {
  const char* name;
  int world;
  // The facility's next spot to open, the button, the point over spot `index`, the spot, and the
  // facility told that it may open spots.
  AdUnlockSpot* (*next)();
  const SpotUnlockUI& (*button)();
  engine::Vector3 (*pointOver)(int index);
  AdUnlockSpot& (*spot)(int index);
  void (*enable)();
};

const Facility kFishing{
    "fishing",
    1,
    []() -> AdUnlockSpot* { return Worlds().curWorld->fishingInfo->GetNextUnlockSpot(); },
    []() -> const SpotUnlockUI& { return test::Scene().Fishing().UnlockUI(); },
    [](int index) { return test::Scene().GetFishingSpotPointByIndex(index); },
    [](int index) -> AdUnlockSpot& { return *Worlds().curWorld->fishingInfo->InfoList().at(index); },
    [] { Worlds().curWorld->fishingInfo->EnableUI(); }};
const Facility kShow{
    "show",
    3,
    []() -> AdUnlockSpot* { return Worlds().curWorld->aquaticShowInfo->GetNextUnlockSpot(); },
    []() -> const SpotUnlockUI& { return test::Scene().AquaticShow().UnlockUI(); },
    [](int index) { return test::Scene().GetShowPointByIndex(index); },
    [](int index) -> AdUnlockSpot& { return *Worlds().curWorld->aquaticShowInfo->InfoList().at(index); },
    [] { Worlds().curWorld->aquaticShowInfo->EnableUI(); }};

// No ad ever fills: only a skip-ad ticket grants the reward.
class UnlockButtonFixture : public ::testing::Test {
 protected:
  UnlockButtonFixture() {
    engine::AdMediationService::SetBehaviourOverride(
        engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::None));
  }
  ~UnlockButtonFixture() override { engine::AdMediationService::SetBehaviourOverride(std::nullopt); }

  static bool Shown(const engine::GameObject* button) {
    return button != nullptr && button->activeInHierarchy();
  }
  bool TapButton(const engine::GameObject* button) {
    Send::SendMsg(SendType::CameraFocus, {test::FacingPoint(button->transform()->position())});
    game.RunSeconds(3);
    const bool tapped = game.TapObject(button->transform()->Find("btnUnlock"));
    game.RunSeconds(0.5);
    return tapped;
  }

  GameHarness game;
};

class SpotUnlockPanelTest : public UnlockButtonFixture, public ::testing::WithParamInterface<Facility> {
 protected:
  static engine::GameObject* Button() { return GetParam().button().itemGO(); }
  static bool Shown() { return UnlockButtonFixture::Shown(Button()); }
  bool TapButton() { return UnlockButtonFixture::TapButton(Button()); }
};

TEST_P(SpotUnlockPanelTest, TheButtonWaitsForTheFourthFloorThenOpensSpotAfterSpotForAds) {
  const Facility& facility = GetParam();
  test::SaveOpenFloors(facility.world, 3, 1);
  test::RestartIn(game, facility.world);
  ASSERT_NE(Button(), nullptr);
  EXPECT_FALSE(Shown());

  test::CurFloor(3).Unlock();
  // The camera's flight to what the floor opened ends first.
  game.RunSeconds(6);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(facility.next(), &facility.spot(0));
  test::ExpectNear(Button()->transform()->position(), facility.pointOver(0));

  // No ad ready: the gate's toast, and the spot stays shut.
  game.log().Clear();
  ASSERT_TRUE(TapButton());
  EXPECT_TRUE(game.log().Contains("No Ad Ready!"));
  EXPECT_EQ(facility.spot(0).State(), UnlockState::WaitUnlock);

  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    Wallet().SetSkipADTicket(1);
    ASSERT_TRUE(TapButton());
    EXPECT_EQ(facility.spot(index).State(), UnlockState::Unlock);
    if (index < 2) {
      EXPECT_TRUE(Shown());
      test::ExpectNear(Button()->transform()->position(), facility.pointOver(index + 1));
    }
  }
  // Every spot open: the button is gone, also after the facility is told it may open spots.
  EXPECT_FALSE(Shown());
  facility.enable();
  EXPECT_FALSE(Shown());
  test::RestartIn(game, facility.world);
  EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Facilities, SpotUnlockPanelTest, ::testing::Values(kFishing, kShow),
                         [](const auto& row) { return std::string(row.param.name); });

constexpr int kLock = 2;

ScanningSpotInfo& Scanner(int index) { return *Worlds().GetWorld(kLock)->scanningInfo->InfoList().at(index); }
engine::GameObject* ScannerButton() { return test::Scene().Scanning().UnlockUI().itemGO(); }

using ScanningUnlockPanelTest = UnlockButtonFixture;

TEST_F(ScanningUnlockPanelTest, OnlyAScannerWaitingForItsAdShowsTheButton) {
  test::SaveOpenFloors(kLock, 3, 1);
  test::RestartIn(game, kLock);
  ASSERT_NE(ScannerButton(), nullptr);
  ASSERT_EQ(Scanner(0).State(), UnlockState::WaitUnlock);
  EXPECT_FALSE(Shown(ScannerButton()));

  test::CurFloor(3).Unlock();
  game.RunSeconds(6);
  ASSERT_TRUE(Shown(ScannerButton()));
  test::ExpectNear(ScannerButton()->transform()->position(), test::Scene().GetScanningPointByIndex(0));

  game.log().Clear();
  ASSERT_TRUE(TapButton(ScannerButton()));
  EXPECT_TRUE(game.log().Contains("No Ad Ready!"));
  EXPECT_EQ(Scanner(0).State(), UnlockState::WaitUnlock);

  Wallet().SetSkipADTicket(1);
  ASSERT_TRUE(TapButton(ScannerButton()));
  EXPECT_EQ(Scanner(0).State(), UnlockState::Unlock);
  ASSERT_TRUE(Shown(ScannerButton()));
  test::ExpectNear(ScannerButton()->transform()->position(), test::Scene().GetScanningPointByIndex(1));

  // With four lanes open the third scanner is not yet offered: no button, whatever asks for it.
  Wallet().SetSkipADTicket(1);
  ASSERT_TRUE(TapButton(ScannerButton()));
  EXPECT_EQ(Scanner(1).State(), UnlockState::Unlock);
  EXPECT_EQ(Scanner(2).State(), UnlockState::Lock);
  EXPECT_FALSE(Shown(ScannerButton()));
  Worlds().curWorld->scanningInfo->EnableUI();
  EXPECT_FALSE(Shown(ScannerButton()));
  test::RestartIn(game, kLock);
  EXPECT_FALSE(Shown(ScannerButton()));

  // The fifth lane offers it, and the button comes over it.
  test::CurFloor(4).Unlock();
  game.RunSeconds(6);
  EXPECT_EQ(Scanner(2).State(), UnlockState::WaitUnlock);
  ASSERT_TRUE(Shown(ScannerButton()));
  test::ExpectNear(ScannerButton()->transform()->position(), test::Scene().GetScanningPointByIndex(2));
  Wallet().SetSkipADTicket(1);
  ASSERT_TRUE(TapButton(ScannerButton()));
  EXPECT_EQ(Scanner(2).State(), UnlockState::Unlock);
  EXPECT_FALSE(Shown(ScannerButton()));
  test::RestartIn(game, kLock);
  EXPECT_FALSE(Shown(ScannerButton()));
}

}  // namespace
}  // namespace rw
