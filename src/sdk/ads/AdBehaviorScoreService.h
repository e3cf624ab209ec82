// The ad-behaviour score: a persisted profile of the player's recent ad behaviour, from which the
// per-player interstitial cool-down comes.
#pragma once

#include <string>

#include "sdk/ads/AdBehaviorProfile.h"
#include "sdk/core/SDKBundleSettings.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles::Internal {

// Every hook is called only while score tiering is on. Actions count by the player's living days,
// so behaviour older than the scoring window ages out of the score.
class AdBehaviorScoreService : public Singleton<AdBehaviorScoreService> {
 public:
  static constexpr const char* TAG = "[AdBehaviorScore]";
  static constexpr const char* AD_BEHAVIOR_PROFILE_KEY = "SDKBundle_AD_BEHAVIOR_PROFILE";
  // How soon after a click a pause or background counts as the click's, and how long a pending
  // click stays worth resolving at the next cold start.
  static constexpr double kClickJumpWindowSeconds = 1.5;
  static constexpr double kPendingClickExpirySeconds = 600;

  AdBehaviorScoreService();

  void OnColdStart();
  void AddLivingDaysAdRecord(LivingDaysAdActionType type);
  void RecordAdPlay();
  void RecordAdCompleted();
  void RecordAdPlayIncomplete();
  void IncrementSessionInterstitialShown() { ++m_sessionInterstitialShownCount; }
  void OnAdClicked(const std::string& adFormat, const std::string& adUnitId, const std::string& networkName,
                   const std::string& placement = {}, const std::string& creativeId = {});
  void OnAppPause();
  void OnNativeBackground();
  void OnForegroundReturn();
  float GetCurrentInterstitialCooldown() const;
  float GetAdCompletedRate() const { return m_profile.adCompletedRate; }
  int GetLivingDaysAdActionScore() const { return m_profile.livingDaysAdActionScore; }

  const AdBehaviorProfileData& profile() const { return m_profile; }
  int sessionInterstitialShownCount() const { return m_sessionInterstitialShownCount; }

  static int GetBaseScoreByLivingDays(int days);
  static int AdActionToScore(int days, LivingDaysAdActionType type);
  // The first tier holding `score`, else the first tier; nullptr for an empty list.
  static const AdBehaviorScoreTierConfig* LookupScoreTier(const std::vector<AdBehaviorScoreTierConfig>& tiers,
                                                          int score);
  static float ResolveScoreAdjustedCd(float base, const AdBehaviorScoreTierConfig* tier,
                                      int sessionInterstitialShownCount);

 private:
  void LoadProfile();
  void SaveProfile();
  void RecalculateScore();
  void UpdateAdCompletedRate();
  void LockLatestIncompleteSample();
  void ResolvePendingAdClickJump();
  void SeeBackground(bool native);
  static int LivingDays();

  AdBehaviorProfileData m_profile;
  bool m_isDirty = false;
  int m_sessionInterstitialShownCount = 0;
};

}  // namespace Quenvar::Bundles::Internal
