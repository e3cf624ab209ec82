// The in-process stand-in of the ad-mediation service: interstitial, rewarded and banner ads that
// load on later frames, fail with a code, show as an overlay with a close button and pay revenue
// per impression.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/FrameService.h"
#include "engine/services/AdServiceBehaviour.h"
#include "engine/services/AdTypes.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class AdOverlay;

// Main thread only: every answer is raised from the scene's frame, never inside the call that asked.
// What the real service would send over the network (privacy answers, impressions with their
// revenue) goes to the event log as {"service": "ads", "call": ..., ...}.
class AdMediationService : public FrameService {
 public:
  // Answers waiting for their frame; beyond this the oldest is dropped with a warning.
  static constexpr std::size_t kMaxPendingAnswers = 256;

  // The callbacks of one full-screen format.
  struct FullscreenCallbacks {
    UIEvent<const std::string&, const AdInfo&> loaded;
    UIEvent<const std::string&, const AdErrorInfo&> loadFailed;
    UIEvent<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
    UIEvent<const std::string&, const AdInfo&> displayed;
    UIEvent<const std::string&, const AdInfo&> hidden;
    UIEvent<const std::string&, const AdInfo&> clicked;
    UIEvent<const std::string&, const AdInfo&> revenuePaid;
    UIEvent<const std::string&, const AdInfo&> receivedReward;  // rewarded ads only
  };
  struct BannerCallbacks {
    UIEvent<const std::string&, const AdInfo&> loaded;
    UIEvent<const std::string&, const AdErrorInfo&> loadFailed;
    UIEvent<const std::string&, const AdInfo&> clicked;
    UIEvent<const std::string&, const AdInfo&> revenuePaid;
    UIEvent<const std::string&, const AdInfo&> expanded;
    UIEvent<const std::string&, const AdInfo&> collapsed;
  };

  static AdMediationService& Instance();
  AdMediationService();
  ~AdMediationService() override;

  // The behaviour of this run: a test's override when one is set, else the "ads" section of the
  // services' settings (where --ads lays its fill). The override outlives reboots of the game.
  static void SetBehaviourOverride(std::optional<AdServiceBehaviour> behaviour);
  static std::optional<AdServiceBehaviour>& BehaviourOverride();
  const AdServiceBehaviour& behaviour() const { return behaviour_; }
  // Replaces the behaviour of the running service (a test changing the fill mid-run).
  void SetBehaviour(const AdServiceBehaviour& behaviour) { behaviour_ = behaviour; }

  // Privacy answers, given before the initialisation.
  void SetHasUserConsent(bool consent);
  void SetDoNotSell(bool doNotSell);
  bool hasUserConsent() const { return hasUserConsent_; }
  bool doNotSell() const { return doNotSell_; }

  // Listens to the revenue paid for every format; the ids come back as rewarded, interstitial,
  // banner, the order RemoveRevenuePaidListener takes them in.
  using RevenueListener = std::function<void(const std::string& adUnitId, const AdInfo& impression)>;
  std::array<int, 3> AddRevenuePaidListener(const RevenueListener& listener) {
    return {rewarded.revenuePaid.AddListener(listener), interstitial.revenuePaid.AddListener(listener),
            banner.revenuePaid.AddListener(listener)};
  }
  void RemoveRevenuePaidListener(const std::array<int, 3>& ids) {
    rewarded.revenuePaid.RemoveListener(ids[0]);
    interstitial.revenuePaid.RemoveListener(ids[1]);
    banner.revenuePaid.RemoveListener(ids[2]);
  }

  UIEvent<> sdkInitialized;
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  // The country code of the service's configuration: none before the initialisation or when the
  // configuration names none.
  std::optional<std::string> CountryCode() const {
    if (!initialized_ || behaviour_.countryCode.empty()) return std::nullopt;
    return behaviour_.countryCode;
  }
  // A custom event of the game, with text parameters.
  void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
  void ShowMediationDebugger();
  void SetVerboseLogging(bool verbose);

  FullscreenCallbacks interstitial;
  FullscreenCallbacks rewarded;
  BannerCallbacks banner;

  void LoadInterstitial(const std::string& adUnit) { Load(AdFormat::Interstitial, adUnit); }
  bool IsInterstitialReady(const std::string& adUnit) const {
    return IsReady(AdFormat::Interstitial, adUnit);
  }
  void ShowInterstitial(const std::string& adUnit, const std::string& placement = {}) {
    Show(AdFormat::Interstitial, adUnit, placement);
  }
  void LoadRewardedAd(const std::string& adUnit) { Load(AdFormat::Rewarded, adUnit); }
  bool IsRewardedAdReady(const std::string& adUnit) const { return IsReady(AdFormat::Rewarded, adUnit); }
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {}) {
    Show(AdFormat::Rewarded, adUnit, placement);
  }

  // The banner loads as soon as it is created and pays an impression while it is shown.
  void CreateBanner(const std::string& adUnit);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);
  void DestroyBanner(const std::string& adUnit);
  void SetBannerBackgroundColor(const std::string& adUnit, const std::array<float, 4>& color);
  bool IsBannerShowing() const { return banner_.shown; }
  // Height of the banner's layout (0 without a banner), the screen's density and the adaptive
  // banner height for a width, all in density-independent units.
  float GetBannerLayoutHeight() const;
  float GetScreenDensity() const { return behaviour_.screenDensity; }
  float GetAdaptiveBannerHeight(float widthDp) const;

  // The full-screen ad on screen, played by the person in the window or by a test.
  bool IsShowingAd() const { return showing_.has_value(); }
  std::optional<AdInfo> ShowingAd() const;
  // Real seconds the ad on screen still plays.
  float ShowingSecondsLeft() const;
  // The close button: a rewarded ad closed before it has played through pays no reward.
  void CloseShowingAd();
  // A tap on the ad itself.
  void ClickShowingAd();

  void RunFrame() override;

 private:
  struct Answer {
    int64_t dueFrame = 0;
    std::function<void()> run;
  };
  struct Showing {
    AdInfo info;
    float secondsLeft = 0;
    bool rewarded = false;
  };
  struct Banner {
    std::string adUnit;
    bool created = false;
    bool loaded = false;
    bool shown = false;
    float sinceImpression = 0;
    AdInfo info;
  };

  void Sync();
  void Later(int frames, std::function<void()> run);
  FullscreenCallbacks& CallbacksOf(AdFormat format) {
    return format == AdFormat::Rewarded ? rewarded : interstitial;
  }
  void Load(AdFormat format, const std::string& adUnit);
  bool IsReady(AdFormat format, const std::string& adUnit) const;
  void Show(AdFormat format, const std::string& adUnit, const std::string& placement);
  AdInfo MakeInfo(AdFormat format, const std::string& adUnit) const;
  AdServiceBehaviour::Fill FillOf(AdFormat format) const;
  void PayImpression(const AdInfo& info);
  void FinishShowing(bool playedThrough);
  void RecordPrivacy(const char* call, bool value);

  AdServiceBehaviour behaviour_;
  bool hasUserConsent_ = false;
  bool doNotSell_ = false;
  bool initialized_ = false;
  bool initRequested_ = false;
  std::deque<Answer> answers_;
  // The loaded ad of each full-screen format, by ad unit.
  std::map<std::pair<AdFormat, std::string>, AdInfo> loaded_;
  std::optional<Showing> showing_;
  Banner banner_;
  std::unique_ptr<AdOverlay> overlay_;
  int64_t frame_ = 0;
  int creativeCount_ = 0;
};

}  // namespace engine
