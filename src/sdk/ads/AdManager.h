// The one ad interface the game sees: when an interstitial may show, rewarded ads with an
// interstitial as substitute, the reward on real time, the ad counters and their milestones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "sdk/core/Singleton.h"

namespace Quenvar {

class AdManager : public Bundles::Internal::SingletonMonoBehavior<AdManager> {
 public:
  static constexpr const char* TAG = "[AdManager]";
  static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
  static constexpr const char* REMOVE_AD_KEY = "REMOVE_NO_KEY";
  static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
  static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
  // Real seconds between the service granting a reward and the caller's completion.
  static constexpr float kDelayRewardSeconds = 0.1f;

  void Init();
  void Update() override;

  // The game's side (through its rewarded-ad gate).
  bool IsInterstitialCanShow() const;
  void ShowInterstitialAD(const std::string& _adName = {});
  bool IsRewardADReady() const;
  void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                    std::function<void()> failedCallBack = nullptr);

  void ShowBannerAD();
  void HideBannerAD();
  void DestoryannerAD();
  bool IsBannerADReady() const;
  float GetBannerHeigh();
  void RemoveAds();
  void ResetInterTime();

  int RewardAdCount() const { return m_rewardAdCount; }
  void SetRewardAdCount(int count);
  int InterstitialAdCount() const { return m_intertitialAdCount; }
  void SetInterstitialAdCount(int count);
  bool IsFirstOpen() const { return m_isFirstOpen; }
  void SetIsFirstOpen(bool value);
  bool IsRemoveAD() const { return m_isRemoveAD; }
  void SetIsRemoveAD(bool value);

  float GetCurrentInterstitialInterval() const;
  bool ShouldUseInterForHighEcpm() const;

  float curInterTime = 0;
  bool isReadyInterTime = false;
  float interIntervalTime = 0;
  float cutdownOpenTime = 0;
  std::string AdName;
  bool IsPlayingAD = false;
  bool waitToShowBanner = false;
  float curWaitBannerTime = 0;
  const std::vector<int> adCountList{1, 5, 10, 15, 20};

 private:
  void OnInterClose();
  void OnRVClose();
  void OnRVRewardUser();
  void OnRVFailedToShow();
  void OnInterFailedToShow();
  void ClearRewardRequest();
  void CheckBanner();
  engine::Routine DeliverReward(std::function<void()> done);
  static void LogAdCount(const char* name, int count, const std::vector<int>& milestones);

  std::function<void()> rewardDoneCallBack;
  std::function<void()> rewardFailedCallBack;
  int m_rewardAdCount = 0;
  int m_intertitialAdCount = 0;
  bool m_isFirstOpen = true;
  bool m_isRemoveAD = false;
  bool m_initialised = false;
};

}  // namespace Quenvar
