// What a played session writes to the log and the event log: nothing that identifies the player
// or the app's secrets, whatever the session went through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/device/Device.h"
#include "sdk/RevenueFixture.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::SDKBundle;

class PrivacyTest : public RevenueFixture {
 protected:
  static constexpr const char* kDeviceId = "rw-device-5d1e0c7a-44f1";
  static constexpr const char* kToken = "rw-social-token-9b3f";

  void SetUp() override {
    keptDeviceId_ = engine::Device::deviceUniqueIdentifier;
    engine::Device::deviceUniqueIdentifier = kDeviceId;
    ::setenv("RW_SDK_SOCIAL_CLIENT_TOKEN", kToken, 1);
    RevenueFixture::SetUp();
  }
  void TearDown() override {
    RevenueFixture::TearDown();
    ::unsetenv("RW_SDK_SOCIAL_CLIENT_TOKEN");
    engine::Device::deviceUniqueIdentifier = keptDeviceId_;
  }

  // Every line of either log that holds `text`.
  std::vector<std::string> LinesHolding(const std::string& text) const {
    std::vector<std::string> lines;
    for (const engine::LogRecord& record : game_->log().Records()) {
      if (record.message.find(text) != std::string::npos) lines.push_back(record.message);
    }
    for (const nlohmann::json& event : game_->played().sdkEvents()) {
      const std::string line = event.dump();
      if (line.find(text) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  std::string keptDeviceId_;
};

TEST_F(PrivacyTest, APlayedSessionLogsNeitherTheDeviceIdNorASecret) {
  NewInstall(0.03);
  // The ad-behaviour score keeps the device id with a clicked ad.
  Settings().enableAndroidAdBehaviorScoreTiering = true;
  RunUntilReady();
  Ads().ShowRewardAD("Offline", [] {});
  game_->Step(2);
  Service().ClickShowingAd();
  game_->Pause(3);
  game_->RunSeconds(behaviour_.showSeconds + 1);
  ASSERT_TRUE(RunUntil([] { return Ads().IsRewardADReady(); }, 5));
  WatchRewardedAd();
  SDKBundle::GameSuccess(12);
  game_->RunSeconds(61);
  game_->KillInBackground(86400.0);
  RunUntilReady();
  WatchRewardedAd();
  // The session did report: revenue, lifetime value and milestones.
  ASSERT_FALSE(AppAnalyticsEvents("ad_impression").empty());
  ASSERT_FALSE(UserValueEvents().empty());
  EXPECT_EQ(LinesHolding(kDeviceId), std::vector<std::string>{});
  EXPECT_EQ(LinesHolding(kToken), std::vector<std::string>{});
}

}  // namespace
}  // namespace rw::test
