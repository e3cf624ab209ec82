// The ad service as the game starts it by itself: its behaviour from the services' settings of the
// run, and what it is told of a player whose age restricts ads.
#include <gtest/gtest.h>

#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/AdsHandler.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;

class AdServiceSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { ServiceSettings::Reset(); }
};

TEST_F(AdServiceSettingsTest, TheRunsAdsSettingsDecideWhatFillsAndAFaultyFieldKeepsItsDefault) {
  ServiceSettings::Override("ads", {{"fill", "none"}, {"rewarded_fill", "ready"}, {"load_frames", "soon"}});
  GameHarness game;
  game.RunSeconds(5);  // the bundle's gates answer and the ads start
  const engine::AdServiceBehaviour& behaviour = engine::AdMediationService::Instance().behaviour();
  EXPECT_EQ(behaviour.loadFrames, engine::AdServiceBehaviour().loadFrames);
  EXPECT_TRUE(game.log().Contains(engine::LogType::Warning, "load_frames is not a number"));
  auto& handler = Quenvar::Bundles::AdsHandler::Instance();
  EXPECT_TRUE(handler.IsInitSuccess);
  EXPECT_TRUE(handler.IsRewardADReady());
  EXPECT_FALSE(handler.IsInterstitialADReady());
  EXPECT_GT(handler.retryAttemptCount(), 0);
}

TEST_F(AdServiceSettingsTest, AMinorIsReportedAsNotConsentingAndNotToBeSoldTo) {
  ServiceSettings::Override("consent", {{"answer", "not-required"}});
  ServiceSettings::Override("age_signals", {{"answer", "minor"}});
  GameHarness game;
  game.RunSeconds(5);
  ASSERT_TRUE(Quenvar::Bundles::AdsHandler::Instance().IsInitSuccess);
  EXPECT_FALSE(engine::AdMediationService::Instance().hasUserConsent());
  EXPECT_TRUE(engine::AdMediationService::Instance().doNotSell());
  EXPECT_TRUE(game.log().Contains("Age Signals applied: status=Supervised, restricted=True"));
}

}  // namespace
}  // namespace rw::test
