// The scene behaviour that starts the whole SDK bundle, independently of the game's own start-up.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/ImmediateGui.h"
#include "sdk/consent/AgeSignalsResult.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundleSettings.h"

namespace Quenvar::Bundles {

// Sits on a root object of the first scene and survives scene loads. When it is created it loads
// the settings asset, stores the first app version, draws or keeps the local A/B build suffix,
// makes the routine host and the SDK clock, and walks the gates: consent, tracking decision, age
// signals. When all are passed, or a 60 s watchdog forces them, it starts the analytics hub and
// the ads, once. The watchdog restarts when the consent answer comes, so the age-signals gate gets
// its own 60 s.
class QVSDKBundleBehaviour : public engine::Behaviour, public engine::GUIDrawer {
 public:
  static constexpr const char* TAG = "QVSDKBundle";

  // The start-up's log level and limits, as the root object ships them.
  QVLogLevel logLevel = QVLogLevel::DEBUG;
  float waitCallBackTime = 60;
  bool enableAgeSignals = true;
  float ageSignalsTimeout = 5;
  float updateInterval = 0.5f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnGUI() override;

  static QVSDKBundleBehaviour* Instance() { return _instance.get(); }
  static std::optional<AgeSignalsResult> GetAgeSignalsResult();
  static bool IsUserAdult();
  static bool ShouldRestrictAds();

  // The start-up's state, as its logs tell it.
  std::optional<bool> isInitialized() const { return _isInitialized; }
  bool consentCompleted() const { return _consentCompleted; }
  bool attCompleted() const { return _attCompleted; }
  bool ageSignalsCompleted() const { return _ageSignalsCompleted; }
  bool watchdogRunning() const { return isWaitCallBack; }

 private:
  void SetupManualBuildVersion();
  // Draws a suffix from the manual builds and stores it with the version it was drawn for.
  std::string DrawLocalSuffix(const std::string& version);
  void StartGDPRFlow();
  void OnConsentCallBack();
  void ContinueWithoutATT(const std::string& reason);
  void TryStartAgeSignalsFlow();
  void OnAgeSignalsComplete();
  void TryInitSDK();
  void InitSDK();
  void Watchdog();
  void HandleTimeout();
  void MeasureFrameRate();
  void UnsubscribeConsent();
  void UnsubscribeAgeSignals();

  static inline engine::Ref<QVSDKBundleBehaviour> _instance;
  std::shared_ptr<const SDKBundleSettings> _Settings;
  std::optional<bool> _isInitialized;
  bool isWaitCallBack = false;
  float curWaitCallBackTime = 0;
  bool _attCompleted = false;
  bool _consentCompleted = false;
  bool _ageSignalsCompleted = false;
  bool _sdkInitStarted = false;
  float fps = 0;
  float frameMS = 0;
  std::string fpsText;
  engine::GUIStyle gUIStyle;
  float elapsedIntervalTime = 0;
  int intervalFrameCount = 0;
  int _lastLogSec = -1;
  int consentListener_ = 0;
  int ageSignalsListener_ = 0;
  bool drawing_ = false;
};

}  // namespace Quenvar::Bundles
