// The persisted ad-behaviour profile: recent ad actions, completion samples, the score and the
// pending ad-click jump, with their JSON form.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Quenvar::Bundles::Internal {

// An action's weight in the score.
enum class LivingDaysAdActionType : int {
  None = 0,
  ClickRewardAdBtn = 2,
  GainRewardAd = 4,
  ClosedInterAd = 6,
  ClickAd = 8,
  AdQuitGame = 10,
  AdLeaveGame = 12,
};
const char* LivingDaysAdActionTypeName(LivingDaysAdActionType type);

enum class AdQuitConfidence : int { None = 0, Low = 1, Medium = 2, High = 3 };
const char* AdQuitConfidenceName(AdQuitConfidence confidence);

struct AdBehaviorActionRecord {
  int64_t timestampUtcTicks = 0;
  int livingDays = 0;
  LivingDaysAdActionType actionType = LivingDaysAdActionType::None;
};

struct AdCompletedSample {
  int64_t timestampUtcTicks = 0;
  bool completed = false;
  bool lockedIncomplete = false;
};

// An ad click that may have taken the player out of the game.
struct AdClickJumpCandidate {
  int64_t clickUtcTicks = 0;
  int64_t backgroundUtcTicks = 0;
  int64_t foregroundUtcTicks = 0;
  std::string sessionId;
  std::string adFormat;
  std::string adUnitId;
  std::string networkName;
  std::string placement;
  std::string creativeId;
  bool sawAppPauseAfterClick = false;
  bool sawNativeBackgroundAfterClick = false;
  bool sawForegroundReturn = false;
  AdQuitConfidence confidence = AdQuitConfidence::None;
};

struct AdBehaviorProfileData {
  std::vector<AdBehaviorActionRecord> livingDaysAdRecords;  // oldest first
  std::vector<AdCompletedSample> adCompletedSamples;        // oldest first
  int livingDaysAdActionScore = 0;
  float adCompletedRate = 1.0f;
  std::optional<AdClickJumpCandidate> pendingAdClickJump;
};

nlohmann::json ToJson(const AdBehaviorProfileData& profile);
// Throws nlohmann::json::exception when the text's fields are of the wrong kind.
AdBehaviorProfileData ProfileFromJson(const nlohmann::json& json);

}  // namespace Quenvar::Bundles::Internal
