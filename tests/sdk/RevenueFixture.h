// The running game with its SDK started by the bundle's own start-up, over an ad service whose
// impressions pay what the test chooses; reads what the app-analytics service received.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdsFixture.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FBMgr.h"
#include "sdk/analytics/FirebaseMgr.h"

namespace rw::test {

class RevenueFixture : public AdsFixture {
 protected:
  RevenueFixture() { behaviour_.showSeconds = 1; }

  // A new install whose rewarded and interstitial impressions pay `revenue` dollars each.
  void NewInstall(double revenue) {
    game_.reset();
    behaviour_.rewardedRevenue = revenue;
    behaviour_.interstitialRevenue = revenue;
    UseService(behaviour_);
    game_ = std::make_unique<GameHarness>();
  }

  // Plays until the app-analytics client, the game-analytics service and a rewarded ad are ready.
  void RunUntilReady() {
    ASSERT_TRUE(RunUntil(
        [] {
          return Quenvar::Analytics::FirebaseMgr::Instance().isInit() &&
                 Quenvar::Analytics::FBMgr::Instance().IsReady() &&
                 Quenvar::Analytics::AnalyticsManager::IsGAReadyForUserValueEvent() &&
                 Ads().IsRewardADReady();
        },
        30));
  }

  // Shows a rewarded ad, plays it through and waits for the next one to load.
  void WatchRewardedAd() {
    bool done = false;
    Ads().ShowRewardAD("Offline", [&done] { done = true; });
    game_->RunSeconds(behaviour_.showSeconds + 0.5);
    ASSERT_TRUE(done);
    ASSERT_TRUE(RunUntil([] { return Ads().IsRewardADReady(); }, 5));
  }

  // The values of "value" in every app-analytics event of that name, in order.
  std::vector<double> Sent(const std::string& event) const {
    std::vector<double> values;
    for (const nlohmann::json& line : AppAnalyticsEvents(event))
      values.push_back(line.at("parameters").at("value"));
    return values;
  }

  // The names of the user-value events the game-analytics service received, in order.
  std::vector<std::string> UserValueEvents() const {
    static const std::string prefix = "user_value_achieved:";
    std::vector<std::string> names;
    for (const nlohmann::json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "game_analytics" || line.value("event", "") != "design") continue;
      const std::string id = line.value("id", "");
      if (id.rfind(prefix, 0) == 0) names.push_back(id.substr(prefix.size()));
    }
    return names;
  }
  // The names of the app-analytics events that begin with `prefix`, in order.
  std::vector<std::string> AppAnalyticsNames(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const nlohmann::json& line : game_->played().sdkEvents()) {
      const std::string name = line.value("event", "");
      if (line.value("service", "") == "app_analytics" && name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  // The app events the social-network service received, as (name, parameters), in order.
  std::vector<std::pair<std::string, nlohmann::json>> SocialEvents(const std::string& prefix) const {
    std::vector<std::pair<std::string, nlohmann::json>> events;
    for (const nlohmann::json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "social" || line.value("event", "") != "app_event") continue;
      const std::string name = line.value("name", "");
      if (name.rfind(prefix, 0) == 0) events.emplace_back(name, line.value("parameters", nlohmann::json()));
    }
    return events;
  }

  // The names of the custom events the first attribution service received that begin with `prefix`.
  std::vector<std::string> AttributionNames(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const nlohmann::json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "attribution" || line.value("event", "") != "custom") continue;
      const std::string name = line.value("name", "");
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  // Writes `values` into the store and boots again over it, as a process killed after saving.
  void StoreAndKill(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) engine::PlayerPrefs::SetString(key, value);
    engine::PlayerPrefs::Save();
    game_->KillAndBoot();
  }
};

}  // namespace rw::test
