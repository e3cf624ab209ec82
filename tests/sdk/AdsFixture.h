// The running game with its ads started as the bundle's start-up starts them, over an ad service
// whose behaviour and the SDK settings each test may change first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/EventLog.h"
#include "harness/GameHarness.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/AdsHandler.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AdMediationService::SetBehaviourOverride(behaviour_);
    game_ = std::make_unique<GameHarness>();
  }
  void TearDown() override {
    game_.reset();
    engine::AdMediationService::SetBehaviourOverride(std::nullopt);
  }

  // The loaded settings asset, changed in place before the ads start.
  static Quenvar::Bundles::SDKBundleSettings& Settings() {
    return const_cast<Quenvar::Bundles::SDKBundleSettings&>(*Quenvar::Bundles::SDKBundle::SDKSettings());
  }
  // The service's behaviour from now on (and across reboots of this test).
  void UseService(const engine::AdServiceBehaviour& behaviour) {
    behaviour_ = behaviour;
    engine::AdMediationService::SetBehaviourOverride(behaviour_);
  }
  // AdManager.Init as the start-up runs it, then the frames the first loads take.
  void StartAds() {
    Quenvar::AdManager::Instance().Init();
    game_->Step(behaviour_.initFrames + behaviour_.loadFrames + 2);
  }
  // Runs frames until `done` holds, at most `seconds` of play; false when it never did.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const int frames = static_cast<int>(seconds / GameDriver::kFrameTime) + 1;
    for (int i = 0; i < frames && !done(); ++i) game_->Step();
    return done();
  }

  static Quenvar::AdManager& Ads() { return Quenvar::AdManager::Instance(); }
  static Quenvar::Bundles::AdsHandler& Handler() { return Quenvar::Bundles::AdsHandler::Instance(); }
  static engine::AdMediationService& Service() { return engine::AdMediationService::Instance(); }

  // The analytics calls of that kind and name, in order.
  std::vector<nlohmann::json> Calls(const std::string& call, const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& event : game_->played().sdkEvents()) {
      if (event.value("call", "") == call && event.value("name", "") == name) found.push_back(event);
    }
    return found;
  }
  // The custom events of that name the attribution service `service` ("attribution" or
  // "attribution_second") sent, in order.
  std::vector<nlohmann::json> Attributed(const std::string& service, const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : game_->played().sdkEvents()) {
      if (line.value("service", "") == service && line.value("event", "") == "custom" &&
          line.value("name", "") == name)
        found.push_back(line);
    }
    return found;
  }
  // The events of that name the app-analytics service received, in order.
  std::vector<nlohmann::json> AppAnalyticsEvents(const std::string& event) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : game_->played().sdkEvents()) {
      if (line.value("service", "") == "app_analytics" && line.value("event", "") == event)
        found.push_back(line);
    }
    return found;
  }
  // The values of every "ad_aa_Total_Event", in order.
  std::vector<nlohmann::json> TotalEvents() const { return game_->played().EventsNamed("ad_aa_Total_Event"); }
  bool Logged(const std::string& text) { return game_->log().Contains(text); }

  engine::AdServiceBehaviour behaviour_;
  std::unique_ptr<GameHarness> game_;
};

}  // namespace rw::test
