/*
 * Converts the ad-behaviour profile to JSON and back, and names the values of its two enums.
 * ToJson and ProfileFromJson must agree on their keys, as must CandidateJson and
 * CandidateFromJson, which they call for the pending click; a key changed on one side alone would
 * read back as its default. Enums are written as numbers, so their numeric values are part of the
 * stored format.
 */
#include "sdk/ads/AdBehaviorProfile.h"

#include <nlohmann/json.hpp>

namespace Quenvar::Bundles::Internal {

const char* LivingDaysAdActionTypeName(LivingDaysAdActionType type) {
  switch (type) {
    case LivingDaysAdActionType::None:
      return "None";
    case LivingDaysAdActionType::ClickRewardAdBtn:
      return "ClickRewardAdBtn";
    case LivingDaysAdActionType::GainRewardAd:
      return "GainRewardAd";
    case LivingDaysAdActionType::ClosedInterAd:
      return "ClosedInterAd";
    case LivingDaysAdActionType::ClickAd:
      return "ClickAd";
    case LivingDaysAdActionType::AdQuitGame:
      return "AdQuitGame";
    case LivingDaysAdActionType::AdLeaveGame:
      return "AdLeaveGame";
  }
  // Reached by a number that matches no enumerator, which ProfileFromJson can yield because it
  // casts the stored integer as it stands.
  return "None";
}

const char* AdQuitConfidenceName(AdQuitConfidence confidence) {
  switch (confidence) {
    case AdQuitConfidence::None:
      return "None";
    case AdQuitConfidence::Low:
      return "Low";
    case AdQuitConfidence::Medium:
      return "Medium";
    case AdQuitConfidence::High:
      return "High";
  }
  return "None";
}

namespace {

nlohmann::json CandidateJson(const AdClickJumpCandidate& c) {
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  return {{"clickUtcTicks", c.clickUtcTicks},
          {"backgroundUtcTicks", c.backgroundUtcTicks},
          {"foregroundUtcTicks", c.foregroundUtcTicks},
          {"sessionId", c.sessionId},
          {"adFormat", c.adFormat},
          {"adUnitId", c.adUnitId},
          {"networkName", c.networkName},
          {"placement", c.placement},
          {"creativeId", c.creativeId},
          {"sawAppPauseAfterClick", c.sawAppPauseAfterClick},
          {"sawNativeBackgroundAfterClick", c.sawNativeBackgroundAfterClick},
          {"sawForegroundReturn", c.sawForegroundReturn},
          {"confidence", static_cast<int>(c.confidence)}};
}

// value() falls back to the given default only when the key is absent; a key holding the wrong
// kind throws, which ends the whole ProfileFromJson call.
AdClickJumpCandidate CandidateFromJson(const nlohmann::json& j) {
  AdClickJumpCandidate c;
  c.clickUtcTicks = j.value("clickUtcTicks", int64_t{0});
  c.backgroundUtcTicks = j.value("backgroundUtcTicks", int64_t{0});
  c.foregroundUtcTicks = j.value("foregroundUtcTicks", int64_t{0});
  c.sessionId = j.value("sessionId", "");
  c.adFormat = j.value("adFormat", "");
  c.adUnitId = j.value("adUnitId", "");
  c.networkName = j.value("networkName", "");
  c.placement = j.value("placement", "");
  c.creativeId = j.value("creativeId", "");
  c.sawAppPauseAfterClick = j.value("sawAppPauseAfterClick", false);
  c.sawNativeBackgroundAfterClick = j.value("sawNativeBackgroundAfterClick", false);
  c.sawForegroundReturn = j.value("sawForegroundReturn", false);
  c.confidence = static_cast<AdQuitConfidence>(j.value("confidence", 0));
  return c;
}

}  // namespace

nlohmann::json ToJson(const AdBehaviorProfileData& profile) {
  // Created as an array so that a profile with no records is written as [] rather than null.
  nlohmann::json records = nlohmann::json::array();
  for (const auto& r : profile.livingDaysAdRecords) {
    records.push_back({{"timestampUtcTicks", r.timestampUtcTicks},
                       {"livingDays", r.livingDays},
                       {"actionType", static_cast<int>(r.actionType)}});
  }
  nlohmann::json samples = nlohmann::json::array();
  for (const auto& s : profile.adCompletedSamples) {
    samples.push_back({{"timestampUtcTicks", s.timestampUtcTicks},
                       {"completed", s.completed},
                       {"lockedIncomplete", s.lockedIncomplete}});
  }
  // With no pending click the last key is still written, as null, which ProfileFromJson reads back
  // as no candidate.
  return {{"livingDaysAdRecords", records},
          {"adCompletedSamples", samples},
          {"livingDaysAdActionScore", profile.livingDaysAdActionScore},
          {"adCompletedRate", profile.adCompletedRate},
          {"pendingAdClickJump",
           profile.pendingAdClickJump ? CandidateJson(*profile.pendingAdClickJump) : nlohmann::json()}};
}

AdBehaviorProfileData ProfileFromJson(const nlohmann::json& json) {
  AdBehaviorProfileData profile;
  // Text such as 5 or [] is valid JSON, so the kind is checked here; the exception is of the same
  // family as the one for a wrong field, and one handler covers both.
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the profile is not an object", &json);
  for (const auto& r : json.value("livingDaysAdRecords", nlohmann::json::array())) {
    // The braces fill AdBehaviorActionRecord by position, so their order must follow its members.
    // An entry that is not an object makes value() throw, so one bad entry fails the whole read
    // instead of being skipped.
    profile.livingDaysAdRecords.push_back({r.value("timestampUtcTicks", int64_t{0}), r.value("livingDays", 0),
                                           static_cast<LivingDaysAdActionType>(r.value("actionType", 0))});
  }
  for (const auto& s : json.value("adCompletedSamples", nlohmann::json::array())) {
    profile.adCompletedSamples.push_back({s.value("timestampUtcTicks", int64_t{0}),
                                          s.value("completed", false), s.value("lockedIncomplete", false)});
  }
  profile.livingDaysAdActionScore = json.value("livingDaysAdActionScore", 0);
  // The default of 1 matches the rate that UpdateAdCompletedRate gives for an empty sample list.
  profile.adCompletedRate = json.value("adCompletedRate", 1.0f);
  auto pending = json.find("pendingAdClickJump");
  if (pending != json.end() && pending->is_object()) profile.pendingAdClickJump = CandidateFromJson(*pending);
  return profile;
}

}  // namespace Quenvar::Bundles::Internal
