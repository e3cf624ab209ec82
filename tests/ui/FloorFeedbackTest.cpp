// What buying and opening a dam floor on its panel plays, buzzes and asks of the interstitial
// policy, as the harness recorders hear it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/ADHelper.h"
#include "ui/DamPanelFixture.h"

namespace rw {
namespace {

using test::Floor;
using test::kConfirmButton;
using test::kUnlockButton;

// Checks floor feedback in slices: a test acts on the panel, then calls Take, which gathers the
// one-shot sounds, haptics and interstitial asks since the last clear and empties the recorders. A
// Take whose result is dropped serves to discard the noise of preparation. Each slice is compared
// as a whole list, so an extra or repeated sound fails as surely as a missing one.
constexpr int kLightImpact = 4;

class FloorFeedbackTest : public test::DamPanelFixture {
 protected:
  void SetUp() override {
    // Under this entitlement no interstitial is ever shown, so every ask leaves its skip line.
    ADHelper::Instance().SetRemoveADType(RemoveADType::NoForceAds);
    game.Step(2);
    // Cleared after the two frames, so that what booting and those frames recorded does not count
    // towards a test's first slice.
    game.played().Clear();
    game.log().Clear();
  }

  // The interstitial asks since the last clear.
  int InterstitialAsks() {
    int asks = 0;
    for (const auto& record : game.log().Records()) {
      // Matches by prefix, so whatever follows it in the log line does not matter.
      if (record.message.starts_with("【Skip Inter! IsRemoveAD_NoForceAds")) ++asks;
    }
    return asks;
  }

  // clips and volumes run in parallel: volumes[i] is the volume at which clips[i] was played.
  struct Heard {
    std::vector<std::string> clips;
    std::vector<float> volumes;
    std::vector<int> haptics;
    int asks;
  };
  Heard Take() {
    // Haptics and asks are copied out here because the clears below empty their sources.
    Heard heard{{}, {}, game.played().haptics(), InterstitialAsks()};
    for (const auto& play : game.played().sounds()) {
      // Sounds that are not one-shots are left out, so they cannot upset the exact list
      // comparisons.
      if (!play.oneShot) continue;
      heard.clips.push_back(play.clip);
      heard.volumes.push_back(play.volume);
    }
    game.played().Clear();
    game.log().Clear();
    return heard;
  }
};

TEST_F(FloorFeedbackTest, AFloorThatOpensAtOnceSoundsTheUnlockAndAsksForItsInterstitial) {
  ASSERT_TRUE(Tap(0, kUnlockButton));
  ASSERT_EQ(Floor(1, 0).State(), UnlockState::Unlock);
  const Heard heard = Take();
  EXPECT_EQ(heard.clips, std::vector<std::string>{"Unlock"});
  EXPECT_EQ(heard.volumes, std::vector<float>{0.2f});
  EXPECT_EQ(heard.haptics, std::vector<int>{kLightImpact});
  EXPECT_EQ(heard.asks, 1);
}

TEST_F(FloorFeedbackTest, BuyingAFloorClicksAndOpeningItAfterConstructionSoundsTheUnlock) {
  OpenFloorZero();
  Take();
  BuyFloorOne();
  Heard heard = Take();
  EXPECT_EQ(heard.clips, std::vector<std::string>{"Lnterface click"});
  EXPECT_EQ(heard.haptics, std::vector<int>{kLightImpact});
  EXPECT_EQ(heard.asks, 0) << "a floor under construction asks for no interstitial";

  while (Floor(1, 1).State() == UnlockState::WaitCount) DeliverPiece();
  heard = Take();
  // Delivering the pieces is silent; feedback returns with the confirming tap that opens the
  // floor.
  EXPECT_TRUE(heard.clips.empty());
  EXPECT_TRUE(heard.haptics.empty());

  ASSERT_TRUE(Tap(1, kConfirmButton));
  ASSERT_EQ(Floor(1, 1).State(), UnlockState::Unlock);
  heard = Take();
  EXPECT_EQ(heard.clips, std::vector<std::string>{"Unlock"});
  EXPECT_EQ(heard.haptics, std::vector<int>{kLightImpact});
  EXPECT_EQ(heard.asks, 1);
}

TEST_F(FloorFeedbackTest, AFloorTooDearToBuyPlaysAndAsksNothing) {
  OpenFloorZero();
  Take();
  // One gold short, the closest amount that must still be refused.
  SetGold(Floor(1, 1).GetUnlockCost(-1) - 1);
  // True here means that the tap landed, not that anything was bought; the state check below shows
  // the refusal.
  ASSERT_TRUE(Tap(1, kUnlockButton));
  ASSERT_EQ(Floor(1, 1).State(), UnlockState::WaitUnlock);
  const Heard heard = Take();
  EXPECT_TRUE(heard.clips.empty());
  EXPECT_TRUE(heard.haptics.empty());
  EXPECT_EQ(heard.asks, 0);
}

}  // namespace
}  // namespace rw
