// Every design event the game reports so far, from a played session of the start world developed
// in every way, a minute's play and an ad of each kind, reaches the game-analytics service with
// its exact id, once, also those produced before the service started.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "sdk/ads/AdManager.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace rw::test {
namespace {

using Quenvar::Analytics::AnalyticsManager;

// The ids the game-analytics service received, with how often each came.
std::map<std::string, int> ReceivedIds(GameHarness& game) {
  std::map<std::string, int> ids;
  for (const nlohmann::json& line : game.played().sdkEvents()) {
    if (line.value("service", "") == "game_analytics" && line.value("event", "") == "design")
      ++ids[line.value("id", "")];
  }
  return ids;
}

TEST(GameEventIdsTest, EveryEventOfAPlayedSessionReachesGameAnalyticsOnceWithItsExactId) {
  GameHarness game;
  // Developed from the first frame: the earliest events wait for the service to start.
  ASSERT_EQ(DevelopStartWorld(game), "");
  game.RunSeconds(61);
  Quenvar::AdManager& ads = Quenvar::AdManager::Instance();
  ASSERT_TRUE(ads.IsRewardADReady());
  ads.ShowRewardAD("Offline", [] {});
  game.RunSeconds(70);
  ASSERT_TRUE(ads.IsInterstitialCanShow());
  ads.ShowInterstitialAD("Home");
  game.RunSeconds(7);

  const std::vector<std::string> expected{
      // World 1's floors, workers (the first comes with the world), generators and port boats.
      "Unlock_Dam:1:1", "Unlock_Dam:1:2", "Unlock_Dam:1:3", "Unlock_Dam:1:4", "Unlock_Dam:1:5",
      "Unlock_BuildingWorker:1:2", "Unlock_BuildingWorker:1:3", "Unlock_BuildingWorker:1:4",
      "Unlock_BuildingWorker:1:5", "Unlock_Dynamo:1:1", "Unlock_Dynamo:1:2", "Unlock_Dynamo:1:3",
      "Unlock_Boat:1:1", "Unlock_Boat:1:2", "Unlock_Boat:1:3",
      // Fishing arms, and the factory's trucks and forklifts by level.
      "RoboticArm_Unlock:1:1", "RoboticArm_Unlock:1:2", "RoboticArm_Unlock:1:3", "Unlock_cars:Truck:1:1",
      "Unlock_cars:Truck:1:2", "Unlock_cars:Truck:1:3", "Unlock_cars:Forklift:1:1",
      "Unlock_cars:Forklift:1:2", "Unlock_cars:Forklift:1:3", "Unlock_cars:Forklift:1:4",
      "Unlock_cars:Forklift:1:5", "Unlock_cars:Forklift:1:6",
      // Every prestige of every floor, by line and prestige level.
      "PrestigeUp:0001_001", "PrestigeUp:0002_001", "PrestigeUp:0002_002", "PrestigeUp:0003_001",
      "PrestigeUp:0003_002", "PrestigeUp:0003_003", "PrestigeUp:0004_001", "PrestigeUp:0004_002",
      "PrestigeUp:0004_003", "PrestigeUp:0004_004", "PrestigeUp:0005_001", "PrestigeUp:0005_002",
      "PrestigeUp:0005_003", "PrestigeUp:0005_004", "PrestigeUp:0005_005",
      // The prestige track's starting level.
      "Achievement_Reward:Reset_Reward_Level:0",
      // The SDK clock's minutes of the first day.
      "minutes:0", "minutes_thousand:0", "minutes:1", "minutes_thousand:1", "minutes:2", "minutes_thousand:2",
      // A rewarded ad and an interstitial, each shown and played for 5 s.
      "ad_aa_Total_Event:ad_Total_Reward_Showed",
      "ad_aa_Total_Event:ad_aa_Reward_Showed:ad_Offline_Reward_Showed",
      "ad_play_duration:Rewarded:AppLovin:5", "ad_aa_Total_Event:ad_Total_Interstitial_Showed",
      "ad_aa_Total_Event:ad_aa_Interstitial_Showed:ad_Home_Interstitial_Showed",
      "ad_play_duration:Interstitial:AppLovin:5"};
  std::map<std::string, int> once;
  for (const std::string& id : expected) once[id] = 1;
  EXPECT_EQ(ReceivedIds(game), once);
  EXPECT_TRUE(AnalyticsManager::cachedGAEvents().empty());
  EXPECT_TRUE(
      game.log().Contains(" QVSDKBundle/QuenvarAnalytics: GA未初始化，缓存 Design 事件: Unlock_Dam:1:1"));
}

}  // namespace
}  // namespace rw::test
