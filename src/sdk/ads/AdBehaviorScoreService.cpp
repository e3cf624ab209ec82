/*
 * Turns ad events into a score and a completion rate, and combines both into the wait between
 * interstitials. Events change m_profile and set m_isDirty, without which SaveProfile writes
 * nothing. An ad click is held as a pending candidate: a pause or background soon afterwards marks
 * it, a return to the foreground clears it, and one still pending at OnColdStart is judged as a
 * possible quit. GetCurrentInterstitialCooldown reads the stored score and rate without
 * recomputing them, so a change to the records or samples must be followed by RecalculateScore or
 * UpdateAdCompletedRate.
 */
#include "sdk/ads/AdBehaviorScoreService.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/QVSDKTime.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Bundles::Internal {
namespace {

using engine::PlayerPrefs;

int64_t NowTicks() { return engine::Clock::UtcNow().Ticks(); }

double SecondsSince(int64_t ticks) {
  return static_cast<double>(NowTicks() - ticks) / static_cast<double>(engine::TimeSpan::kTicksPerSecond);
}

}  // namespace

AdBehaviorScoreService::AdBehaviorScoreService() { LoadProfile(); }

int AdBehaviorScoreService::LivingDays() { return QVSDKTime::Instance().LivingDays(); }

void AdBehaviorScoreService::LoadProfile() {
  const std::string text = PlayerPrefs::GetString(AD_BEHAVIOR_PROFILE_KEY, "");
  if (text.empty()) return;
  try {
    m_profile = ProfileFromJson(nlohmann::json::parse(text));
  } catch (const std::exception& error) {
    QVLog::LogE(TAG, std::string("反序列化行为档案失败: ") + error.what());
    // Unreadable text costs the player's history but not the start: scoring goes on from an empty
    // profile.
    m_profile = AdBehaviorProfileData();
  }
}

void AdBehaviorScoreService::SaveProfile() {
  if (!m_isDirty) return;
  try {
    PlayerPrefs::SetString(AD_BEHAVIOR_PROFILE_KEY, ToJson(m_profile).dump());
    PlayerPrefs::Save();
    // Cleared only after the write went through, so after an exception the next SaveProfile tries
    // again.
    m_isDirty = false;
  } catch (const std::exception& error) {
    QVLog::LogE(TAG, std::string("保存行为档案失败: ") + error.what());
  }
}

// The pending click is resolved first because it can add a record and lock a sample. The score is
// recomputed even without new records, since living days may have advanced and moved old ones out
// of the window.
void AdBehaviorScoreService::OnColdStart() {
  ResolvePendingAdClickJump();
  RecalculateScore();
  UpdateAdCompletedRate();
  SaveProfile();
}

void AdBehaviorScoreService::AddLivingDaysAdRecord(LivingDaysAdActionType type) {
  // Both types score 0 in AdActionToScore, yet as records they would count towards the minimum and
  // push out older ones.
  if (type == LivingDaysAdActionType::None || type == LivingDaysAdActionType::AdLeaveGame) return;
  const int days = LivingDays();
  auto& records = m_profile.livingDaysAdRecords;
  records.push_back({NowTicks(), days, type});
  const auto max = static_cast<std::size_t>(std::max(0, SDKBundle::GetLivingDaysAdActionRecordMaxCount()));
  // Records are oldest first, so the front is cut: with a maximum of 3 and 4 records, the first
  // one goes. A maximum of 0 empties the list.
  if (records.size() > max) records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(max));
  m_isDirty = true;
  RecalculateScore();
  SaveProfile();
  QVLog::Log(TAG, engine::Format("AddRecord: {0}, livingDays={1}, score={2}",
                                 LivingDaysAdActionTypeName(type), days, m_profile.livingDaysAdActionScore));
}

void AdBehaviorScoreService::RecalculateScore() {
  const int today = LivingDays();
  const int oldest = today - SDKBundle::GetLivingDaysAdScoreCalculateDays();
  int recent = 0;
  int score = 0;
  for (const auto& record : m_profile.livingDaysAdRecords) {
    // The limit day itself still counts: on day 40 with a window of 7, records from day 33 on are
    // summed.
    if (record.livingDays < oldest) continue;
    ++recent;
    // Weighted by the living days at the time of the action, not today's, so a record keeps its
    // points until it leaves the window.
    score += AdActionToScore(record.livingDays, record.actionType);
  }
  const int minCount = SDKBundle::GetLivingDaysAdActionRecordMinCount();
  // Too few recent records give 0 rather than a partial sum: with a minimum of 5, four records
  // score nothing.
  m_profile.livingDaysAdActionScore = recent >= minCount && recent >= 1 ? score : 0;
}

int AdBehaviorScoreService::GetBaseScoreByLivingDays(int days) {
  struct Step {
    int upTo;
    int base;
  };
  static constexpr Step kSteps[] = {{100, 27}, {150, 18}, {200, 15}, {250, 12}, {300, 9}, {350, 8},
                                    {400, 7},  {500, 6},  {600, 5},  {800, 4},  {1250, 3}};
  // Steps are in ascending order and the first match wins, so day 100 gives 27, day 101 gives 18
  // and day 1251 falls through to 2.
  for (const Step& step : kSteps) {
    if (days <= step.upTo) return step.base;
  }
  return 2;
}

// Scales the day's base by the action, in integer arithmetic. A base of 27 gives 6 for a reward
// button click, 13 for a gained reward, 27 for a closed interstitial, 54 for an ad click and 108
// for a quit.
int AdBehaviorScoreService::AdActionToScore(int days, LivingDaysAdActionType type) {
  const int base = GetBaseScoreByLivingDays(days);
  switch (type) {
    case LivingDaysAdActionType::ClickRewardAdBtn:
      // Bases of 2 and 3 would divide down to 0, so the result is held at 1 or more.
      return std::max(1, base / 4);
    case LivingDaysAdActionType::GainRewardAd:
      return base / 2;
    case LivingDaysAdActionType::ClosedInterAd:
      return base;
    case LivingDaysAdActionType::ClickAd:
      return 2 * base;
    case LivingDaysAdActionType::AdQuitGame:
      return 4 * base;
    default:
      return 0;
  }
}

void AdBehaviorScoreService::RecordAdPlay() {
  auto& samples = m_profile.adCompletedSamples;
  // A play starts out as incomplete and lowers the rate until RecordAdCompleted fills it: 3 of 4
  // becomes 3 of 5, then 4 of 5.
  samples.push_back({NowTicks(), false, false});
  const auto max = static_cast<std::size_t>(std::max(0, SDKBundle::GetAdCompletedRecordCount()));
  if (samples.size() > max) samples.erase(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(max));
  m_isDirty = true;
  UpdateAdCompletedRate();
  SaveProfile();
}

void AdBehaviorScoreService::RecordAdPlayIncomplete() { RecordAdPlay(); }

void AdBehaviorScoreService::RecordAdCompleted() {
  auto& samples = m_profile.adCompletedSamples;
  // Searched from the newest sample back, so a completion goes to the latest play still open;
  // locked samples are passed over.
  auto open = std::find_if(samples.rbegin(), samples.rend(),
                           [](const AdCompletedSample& s) { return !s.completed && !s.lockedIncomplete; });
  if (open != samples.rend()) open->completed = true;
  m_isDirty = true;
  UpdateAdCompletedRate();
  SaveProfile();
}

// Closes the newest open sample as incomplete, so that a later completion cannot fill it. The rate
// counts completed samples only and does not change here; saving is left to the caller.
void AdBehaviorScoreService::LockLatestIncompleteSample() {
  auto& samples = m_profile.adCompletedSamples;
  auto open = std::find_if(samples.rbegin(), samples.rend(),
                           [](const AdCompletedSample& s) { return !s.completed && !s.lockedIncomplete; });
  if (open != samples.rend()) open->lockedIncomplete = true;
  m_isDirty = true;
}

void AdBehaviorScoreService::UpdateAdCompletedRate() {
  const auto& samples = m_profile.adCompletedSamples;
  if (samples.empty()) {
    // No samples count as full completion, which also avoids dividing by zero.
    m_profile.adCompletedRate = 1.0f;
    return;
  }
  const auto completed =
      std::count_if(samples.begin(), samples.end(), [](const auto& s) { return s.completed; });
  m_profile.adCompletedRate = static_cast<float>(completed) / static_cast<float>(samples.size());
}

const AdBehaviorScoreTierConfig* AdBehaviorScoreService::LookupScoreTier(
    const std::vector<AdBehaviorScoreTierConfig>& tiers, int score) {
  if (tiers.empty()) return nullptr;
  for (const auto& tier : tiers) {
    // Both bounds are inclusive, and a negative maxScore means no upper limit.
    if (tier.minScore <= score && (tier.maxScore < 0 || score <= tier.maxScore)) return &tier;
  }
  return &tiers.front();
}

float AdBehaviorScoreService::ResolveScoreAdjustedCd(float base, const AdBehaviorScoreTierConfig* tier,
                                                     int sessionInterstitialShownCount) {
  if (tier == nullptr) return base;
  const auto& stages = tier->stagedMultipliers;
  if (stages.empty()) return base * tier->cdMultiplier;
  for (const auto& stage : stages) {
    // Takes the first stage whose threshold lies above the count, a negative threshold having no
    // limit. With thresholds 3, 6 and -1, counts 0 to 2 use the first stage, 3 to 5 the second and
    // 6 onwards the third.
    if (stage.triggerThreshold < 0 || stage.triggerThreshold > sessionInterstitialShownCount)
      return base * stage.cdMultiplier;
  }
  // Without an open-ended stage, a count that has reached every threshold gets the first stage's
  // multiplier again.
  return base * stages.front().cdMultiplier;
}

float AdBehaviorScoreService::GetCurrentInterstitialCooldown() const {
  const float base = SDKBundle::GetAdBehaviorBaseInterstitialIntervalTime();
  // Held in a local because LookupScoreTier returns a pointer into this list.
  const auto tiers = SDKBundle::GetPlatformAdBehaviorScoreTierConfigs();
  const float tierCd = ResolveScoreAdjustedCd(base, LookupScoreTier(tiers, m_profile.livingDaysAdActionScore),
                                              m_sessionInterstitialShownCount);
  // Two caps apply in turn, this one to the tier's result and the final one after the tolerance
  // factor. With base 30, tier multiplier 3, caps of 2 and 2.5 and a factor of 1.5, 90 is cut to
  // 60, raised to 90, then cut to 75.
  const float capped = std::min(tierCd, base * SDKBundle::GetAdBehaviorMaxCdMultiplier());
  const float tolerance = m_profile.adCompletedRate >= SDKBundle::GetHighToleranceAdCompletedRate()
                              ? 1.0f
                              : SDKBundle::GetLowToleranceCdMultiplier();
  const float raw = std::min(capped * tolerance, base * SDKBundle::GetAdBehaviorFinalMaxCdMultiplier());
  // Rounds to whole numbers; in the default rounding mode halves go to the even neighbour, so 22.5
  // becomes 22.
  return static_cast<float>(static_cast<int>(std::nearbyint(raw)));
}

void AdBehaviorScoreService::OnAdClicked(const std::string& adFormat, const std::string& adUnitId,
                                         const std::string& networkName, const std::string& placement,
                                         const std::string& creativeId) {
  AdClickJumpCandidate candidate;
  candidate.clickUtcTicks = NowTicks();
  candidate.sessionId = engine::Device::deviceUniqueIdentifier;
  candidate.adFormat = adFormat;
  candidate.adUnitId = adUnitId;
  candidate.networkName = networkName;
  candidate.placement = placement;
  candidate.creativeId = creativeId;
  // Only one click is pending at a time, and a newer one replaces it. It is saved at once so that
  // it is still there at the next start if the game ends while the ad has the player.
  m_profile.pendingAdClickJump = candidate;
  m_isDirty = true;
  SaveProfile();
}

void AdBehaviorScoreService::SeeBackground(bool native) {
  auto& pending = m_profile.pendingAdClickJump;
  if (!pending) return;
  const double seconds = SecondsSince(pending->clickUtcTicks);
  // A later pause is not put down to the click and leaves the candidate unmarked.
  if (seconds > kClickJumpWindowSeconds) return;
  (native ? pending->sawNativeBackgroundAfterClick : pending->sawAppPauseAfterClick) = true;
  pending->backgroundUtcTicks = NowTicks();
  m_isDirty = true;
  SaveProfile();
  QVLog::Log(TAG, engine::Format(native ? "Native Background detected within {0:F2}s after ad click"
                                        : "App Pause detected within {0:F2}s after ad click",
                                 seconds));
}

void AdBehaviorScoreService::OnAppPause() { SeeBackground(false); }

void AdBehaviorScoreService::OnNativeBackground() { SeeBackground(true); }

void AdBehaviorScoreService::OnForegroundReturn() {
  auto& pending = m_profile.pendingAdClickJump;
  if (!pending) return;
  // Without a pause or background seen after the click, the return proves no jump, and the
  // candidate is dropped without locking a sample.
  if (pending->sawAppPauseAfterClick || pending->sawNativeBackgroundAfterClick) {
    pending->sawForegroundReturn = true;
    pending->foregroundUtcTicks = NowTicks();
    LockLatestIncompleteSample();
    QVLog::Log(TAG, "AdLeaveGame: user returned after ad click jump");
  }
  // Having come back, the player did not quit, so nothing may be left for OnColdStart to count as
  // AdQuitGame.
  pending.reset();
  m_isDirty = true;
  SaveProfile();
}

void AdBehaviorScoreService::ResolvePendingAdClickJump() {
  auto& pending = m_profile.pendingAdClickJump;
  if (!pending) return;
  if (SecondsSince(pending->clickUtcTicks) > kPendingClickExpirySeconds) {
    QVLog::Log(TAG, "Pending AdClickJump expired, discarding");
  } else {
    // The native background signal outranks the engine's pause. Only High adds an AdQuitGame
    // record, but each of the three levels locks the latest open sample.
    const AdQuitConfidence confidence = pending->sawNativeBackgroundAfterClick ? AdQuitConfidence::High
                                        : pending->sawAppPauseAfterClick       ? AdQuitConfidence::Medium
                                                                               : AdQuitConfidence::Low;
    pending->confidence = confidence;
    QVLog::Log(TAG,
               engine::Format("ResolvePendingAdClickJump: confidence={0}", AdQuitConfidenceName(confidence)));
    // Cleared before the record is added, because AddLivingDaysAdRecord saves the profile; a
    // candidate still in that save could be counted a second time at the next start.
    pending.reset();
    if (confidence == AdQuitConfidence::High) AddLivingDaysAdRecord(LivingDaysAdActionType::AdQuitGame);
    LockLatestIncompleteSample();
  }
  pending.reset();
  m_isDirty = true;
}

}  // namespace Quenvar::Bundles::Internal
