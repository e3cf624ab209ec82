/*
 * Runs the SDK start-up as a chain of gates. Awake prepares the version and helper objects, then
 * the consent, tracking and age-signals steps each set a completed flag, and TryInitSDK starts
 * analytics and ads once all three are set. The steps report through listeners that can fire
 * inside the very call that starts them. Update drives a watchdog that forces the start when the
 * wait grows too long; _isInitialized and _sdkInitStarted are shared by both routes and keep
 * initialisation from running twice. Frame-rate measuring and a small overlay sit beside this.
 */
#include "sdk/core/QVSDKBundleBehaviour.h"

#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "sdk/ads/AdBehaviorScoreService.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/AdsHandler.h"
#include "sdk/consent/AgeSignalsMgr.h"
#include "sdk/consent/ConsentMgr.h"
#include "sdk/consent/Tracking.h"
#include "sdk/core/QVCoDelegator.h"
#include "sdk/core/QVSDKTime.h"
#include "sdk/core/SDKBundle.h"
#include "sdk/core/TextTrim.h"

namespace Quenvar::Bundles {
namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }
// Empty text stands for an initialisation that has not begun.
std::string Flag(const std::optional<bool>& value) { return value ? Flag(*value) : ""; }

void Log(const std::string& message) { QVLog::Log(QVSDKBundleBehaviour::TAG, message); }
void LogW(const std::string& message) { QVLog::LogW(QVSDKBundleBehaviour::TAG, message); }
void LogE(const std::string& message) { QVLog::LogE(QVSDKBundleBehaviour::TAG, message); }

bool Blank(const std::string& text) { return Trim(text).empty(); }

// 2 decimals, ties to even.
float Round2(double value) { return static_cast<float>(std::nearbyint(value * 100) / 100); }

// The player's consent answer as the ad service hears it: a player whose age the age-signals
// service could not tell (no answer, a failure, or an unknown status) is never reported as
// consenting, whatever the consent form says.
std::optional<bool> PlayerConsentForAds() {
  const auto& result = AgeSignalsMgr::Instance().CurrentResult;
  // GetVerificationStatus also gives none for a code outside the defined ones, so such a code is
  // treated like a missing answer.
  auto status = result ? result->GetVerificationStatus() : std::nullopt;
  if (!status || *status == VerificationStatus::Unknown) return std::nullopt;
  return ConsentMgr::Instance().UserConsent();
}

}  // namespace

std::optional<AgeSignalsResult> QVSDKBundleBehaviour::GetAgeSignalsResult() {
  return AgeSignalsMgr::Instance().CurrentResult;
}

bool QVSDKBundleBehaviour::IsUserAdult() {
  const auto& result = AgeSignalsMgr::Instance().CurrentResult;
  // No result, or a result without a status, counts as adult. Once a status is present only
  // Verified does, so a declared, supervised or unknown player gives false.
  return !result || result->IsVerifiedAdult() || !result->HasSharedStatus();
}

bool QVSDKBundleBehaviour::ShouldRestrictAds() { return AgeSignalsMgr::Instance().ShouldRestrictAds(); }

void QVSDKBundleBehaviour::Awake() {
  if (transform()->parent() != nullptr) {
    LogE("The QVSDKBundle object has to be at the root level of the scene; the SDK bundle does not start");
    return;
  }
  _Settings = SDKBundleSettings::Load();
  if (!_Settings) {
    LogE("Can't find QVSDKBundle Settings file.");
    return;
  }
  // A second object destroys itself and leaves _instance alone. Its OnDestroy then sees that it is
  // not the instance and does not touch the listeners.
  if (_instance && _instance.get() != this) {
    LogW("检测到重复的QVSDKBundle实例，销毁当前对象");
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  // Written only while empty, so it keeps the first version ever run. It has to be set before
  // SetupManualBuildVersion, which may fall back on it.
  if (SDKBundle::GetFirstAppVersion().empty()) SDKBundle::SetFirstAppVersion(engine::Application::version());
  SetupManualBuildVersion();
  try {
    // The routine host has to exist before StartGDPRFlow, because consent can complete inside that
    // call and lead straight on to the age-signals routine.
    engine::GameObject* host = engine::GameObject::Create("CoDelegator");
    host->AddComponent<QVCoDelegator>();
    QVSDKTime::Instance();
    gameObject()->DontDestroyOnLoad();
    host->DontDestroyOnLoad();
    gUIStyle.fontSize = 40;
    gUIStyle.bold = true;
    gUIStyle.textColor = engine::Color{0, 1, 0, 1};
    // The configured level applies from here; messages logged earlier in Awake went by the level
    // in force before.
    QVLog::Initialize(logLevel);
    Log("基础组件初始化完成");
    StartGDPRFlow();
  } catch (const std::exception& e) {
    LogE(std::string("基础组件初始化失败: ") + e.what());
  }
  Log("QVSDKBundle初始化开始");
  // OnGUI reads _Settings without a check, which holds because drawing is registered only here,
  // after the settings were loaded.
  if (_Settings->enableFPS || _Settings->enableDevMode) {
    engine::GUI::Add(this);
    drawing_ = true;
  }
}

void QVSDKBundleBehaviour::OnDestroy() {
  if (drawing_) engine::GUI::Remove(this);
  drawing_ = false;
  if (_instance.get() != this) return;
  // Both listeners capture this, so they have to be removed before the object is gone.
  UnsubscribeConsent();
  UnsubscribeAgeSignals();
}

void QVSDKBundleBehaviour::SetupManualBuildVersion() {
  if (!SDKBundle::IsLocalBuildConfigEnabled()) {
    Log("跳过手动设置");
    return;
  }
  const std::string version = engine::Application::version();
  // DrawLocalSuffix indexes into this list and needs at least one entry, so an empty list is dealt
  // with here by reporting the plain version.
  if (_Settings->manualBuilds.empty()) {
    LogE("错误：manualBuilds 数组为空！使用默认版本号");
    SDKBundle::SetGABuildNumber(version);
    return;
  }
  try {
    SDKBundle::LoadLocalTestOverrides();
    // A forced group wins over the saved suffix and leaves the stored suffix and version as they
    // are, so a later run without it finds the earlier assignment.
    if (auto group = SDKBundle::GetTestForcedGroupOrNull()) {
      const std::string full = version + *group;
      LogW("[AB][TEST] LocalAB 强制进组: " + *group + ", GA上报: " + full);
      SDKBundle::SetGABuildNumber(full);
      return;
    }
  } catch (const std::exception& e) {
    LogE(std::string("强制进组上报失败: ") + e.what());
    return;
  }
  try {
    std::string suffix = SDKBundle::BuildSuffix();
    const std::string storedLast = SDKBundle::LocalABLastVersion();
    // If a suffix is saved but no version with it, the first app version stands in: the suffix is
    // kept while the app is still at that version and drawn anew otherwise.
    const std::string last = storedLast.empty() ? SDKBundle::GetFirstAppVersion() : storedLast;
    std::string message;
    // A suffix lasts for one app version. With "02" saved under 1.3.0, a start at 1.3.0 reports
    // "1.3.002", while a start at 1.4.0 draws again, and may draw the same one.
    if (Blank(suffix)) {
      suffix = DrawLocalSuffix(version);
      message = "首次启动，随机选择后缀: " + suffix;
    } else if (last == version) {
      suffix = Trim(suffix);
      if (storedLast.empty()) SDKBundle::SetLocalABLastVersion(version);
      message = "使用已保存的后缀: " + suffix;
    } else {
      Log("检测到版本更新 (" + last + " -> " + version + ")，重新分配后缀");
      suffix = DrawLocalSuffix(version);
      message = "版本更新后的新后缀: " + suffix;
    }
    Log(message);
    Log("Local AB分组: " + suffix + ", GA上报版本: " + version + suffix);
    SDKBundle::SetGABuildNumber(version + suffix);
    Log("已上报GA版本号: " + version + suffix);
  } catch (const std::exception& e) {
    LogE(std::string("上报失败: ") + e.what());
  }
}

std::string QVSDKBundleBehaviour::DrawLocalSuffix(const std::string& version) {
  const auto& builds = _Settings->manualBuilds;
  const int index = engine::Random::Range(0, static_cast<int>(builds.size()));
  std::string suffix = Trim(builds[static_cast<std::size_t>(index)]);
  // A blank entry is replaced by its position counted from one, in two digits: index 2 gives "03".
  if (suffix.empty()) suffix = engine::Format("{0:00}", index + 1);
  // Suffix and version are stored as a pair, so the next start at the same version keeps this
  // draw.
  SDKBundle::SetBuildSuffix(suffix);
  SDKBundle::SetLocalABLastVersion(version);
  return suffix;
}

void QVSDKBundleBehaviour::StartGDPRFlow() {
  // Arms the watchdog before the flow starts, since InitSDK may already run inside Init below and
  // has to be able to disarm it.
  isWaitCallBack = true;
  curWaitCallBackTime = 0;
  Log("开始GDPR/UMP初始化流程");
  Log("[UMP_ATT] runtime_mode=legacy_independent");
  try {
    // Added before Init, which raises the event during the call when consent is already settled.
    consentListener_ = ConsentMgr::Instance().ConsentCallBackEvent.Add([this] { OnConsentCallBack(); });
    ConsentMgr::Instance().Init();
  } catch (const std::exception& e) {
    LogE(std::string("GDPR流程启动失败: ") + e.what());
    // Without this, a later raise would run OnConsentCallBack after the flow had already moved on.
    UnsubscribeConsent();
    ContinueWithoutATT("legacy_ump_start_exception");
  }
}

void QVSDKBundleBehaviour::OnConsentCallBack() {
  Log("收到GDPR/UMP回调");
  // The wait starts afresh, so the age-signals step gets the full watchdog time.
  curWaitCallBackTime = 0;
  _consentCompleted = true;
  // Removing the listener from inside its own call works because Raise goes through a copy of the
  // list.
  UnsubscribeConsent();
  ContinueWithoutATT("legacy_non_ios");
}

void QVSDKBundleBehaviour::ContinueWithoutATT(const std::string& reason) {
  Log("[UMP_ATT] action=skip_att reason=" + reason + ", continueSdkInit=true");
  _attCompleted = true;
  _consentCompleted = true;
  // A decision that comes after the start, even a failed one, only updates the flags.
  // _isInitialized holds a value from the moment InitSDK begins.
  if (_sdkInitStarted || _isInitialized.has_value()) {
    Log(std::string("[UMP_ATT] late_consent_decision handled=true, sdkInitStarted=") + Flag(_sdkInitStarted) +
        ", sdkInitialized=" + Flag(_isInitialized));
    return;
  }
  TryStartAgeSignalsFlow();
}

void QVSDKBundleBehaviour::TryStartAgeSignalsFlow() {
  if (!_consentCompleted || !_attCompleted) {
    Log(engine::Format("Age Signals流程启动条件未满足 - GDPR: {0}, ATT: {1}", _consentCompleted,
                       _attCompleted));
    return;
  }
  if (_ageSignalsCompleted) {
    Log("Age Signals流程已完成，跳过");
    return;
  }
  Log("开始Age Signals流程");
  if (!enableAgeSignals) {
    Log("Age Signals已禁用，直接跳过");
    _ageSignalsCompleted = true;
    TryInitSDK();
    return;
  }
  try {
    Log("初始化Age Signals管理器...");
    AgeSignalsMgr& ageSignals = AgeSignalsMgr::Instance();
    ageSignals.Init();
    // Drops the listener of an earlier run, so one completion is not heard twice.
    UnsubscribeAgeSignals();
    // Added before the routine starts, so a completion raised in the routine's first step is not
    // missed.
    ageSignalsListener_ = ageSignals.AgeSignalsCallBackEvent.Add([this] { OnAgeSignalsComplete(); });
    QVCoDelegator::Coroutine(ageSignals.RequestAgeSignalsCoroutine(ageSignalsTimeout));
  } catch (const std::exception& e) {
    LogE(std::string("Age Signals初始化失败: ") + e.what());
    _ageSignalsCompleted = true;
    TryInitSDK();
  }
}

void QVSDKBundleBehaviour::OnAgeSignalsComplete() {
  try {
    // Done first, so that a further raise of the event does not come back here.
    UnsubscribeAgeSignals();
    AgeSignalsMgr& ageSignals = AgeSignalsMgr::Instance();
    const auto& result = ageSignals.CurrentResult;
    auto status = result ? result->GetVerificationStatus() : std::nullopt;
    Log("Age Signals检测完成");
    Log(std::string("  - 验证状态: ") + (status ? VerificationStatusName(*status) : "null"));
    Log("  - 年龄范围: " + (result ? result->GetAgeRangeDescription() : std::string("N/A")));
    Log(engine::Format("  - 需要限制: {0}", ageSignals.ShouldRestrictAds()));
  } catch (const std::exception& e) {
    LogE(std::string("Age Signals回调处理异常: ") + e.what());
  }
  // Outside the try block on purpose of order: a failure while reading or logging the result must
  // not keep the SDK from starting.
  _ageSignalsCompleted = true;
  TryInitSDK();
}

void QVSDKBundleBehaviour::TryInitSDK() {
  // _isInitialized has three states: none before the first attempt, false during an attempt or
  // after a failed one, and true after success. This tests for a value, not for true, so a failed
  // start is not repeated from here.
  if (_isInitialized.has_value()) {
    Log("SDK已经初始化过，跳过重复初始化");
  } else if (_sdkInitStarted) {
    Log("SDK初始化已经开始，跳过重复调用");
  } else if (!_consentCompleted) {
    Log("GDPR/UMP未完成，延迟SDK初始化");
  } else if (!_attCompleted) {
    Log("ATT流程未完成，延迟SDK初始化");
  } else if (!_ageSignalsCompleted) {
    Log("Age Signals流程未完成，延迟SDK初始化");
  } else {
    Log("所有前置条件满足，开始初始化SDK");
    InitSDK();
  }
}

void QVSDKBundleBehaviour::InitSDK() {
  if (_isInitialized.has_value()) {
    LogW("SDK已初始化，避免重复初始化");
    return;
  }
  // These flags are set before the work begins, so a callback that arrives during it is turned
  // away by TryInitSDK.
  _sdkInitStarted = true;
  _isInitialized = false;
  isWaitCallBack = false;
  try {
    Log(std::string("[UMP_ATT] sdk_init_start consentCompleted=") + Flag(_consentCompleted) +
        ", attCompleted=" + Flag(_attCompleted) + ", ageSignalsCompleted=" + Flag(_ageSignalsCompleted));
    Log("=== 开始SDK核心初始化 ===");
    Log("正在初始化Analytics...");
    SDKBundle::InitializeAnalytics(true);
    Log("Analytics初始化完成");
    Log("正在初始化Ads...");
    // The consent answer is handed over before AdManager starts. After a forced start it may be
    // none, because no age result has come.
    AdsHandler::Instance().SetPrivacyAnswers(PlayerConsentForAds());
    AdManager::Instance().Init();
    Log("Ads初始化完成");
    _isInitialized = true;
    Log("=== SDK初始化完成 ===");
    Log("[UMP_ATT] sdk_init_complete success=true");
  } catch (const std::exception& e) {
    LogE(std::string("SDK初始化失败: ") + e.what());
    // Stays a value instead of going back to none, which is what blocks another attempt.
    _isInitialized = false;
    _sdkInitStarted = false;
    isWaitCallBack = false;
    LogE("[UMP_ATT] sdk_init_complete success=false, exceptionType=" + engine::ShortTypeName(typeid(e)));
  }
}

void QVSDKBundleBehaviour::Update() {
  Watchdog();
  MeasureFrameRate();
}

void QVSDKBundleBehaviour::Watchdog() {
  if (!isWaitCallBack) return;
  curWaitCallBackTime += engine::Time::deltaTime;
  if (curWaitCallBackTime > 30) {
    const int s = static_cast<int>(curWaitCallBackTime);
    // Writes at most one line per ten-second mark: each frame from 40.0 to just under 41 gives 40,
    // and _lastLogSec lets only the first of them through.
    if (s % 10 == 0 && s != _lastLogSec) {
      _lastLogSec = s;
      Log(engine::Format("等待回调中... GDPR: {0}, ATT: {1}, ", _consentCompleted, _attCompleted) +
          engine::Format("AgeSignals: {0}, ", _ageSignalsCompleted) +
          engine::Format("ATT状态: {0}, 已等待: {1:F1}秒", ATTStateName(Tracking::CurrentATTState()),
                         curWaitCallBackTime));
    }
  }
  if (curWaitCallBackTime >= waitCallBackTime) {
    LogW(engine::Format("等待回调超时({0}秒)，执行强制初始化", waitCallBackTime));
    HandleTimeout();
  }
}

void QVSDKBundleBehaviour::HandleTimeout() {
  try {
    // Removed first, so a consent answer that comes after the timeout no longer reaches this
    // object.
    UnsubscribeConsent();
    LogW(std::string("[UMP_ATT] flow_timeout consentCompleted=") + Flag(_consentCompleted) +
         ", attCompleted=" + Flag(_attCompleted) + ", attState=" + ATTStateName(Tracking::CurrentATTState()) +
         ", continueSdkInit=true");
    if (!_attCompleted && Tracking::CurrentATTState() == ATTState::Requesting) {
      LogW("强制完成ATT流程");
      Tracking::ForceCompleteATT();
    }
    if (!_ageSignalsCompleted) {
      LogW("强制完成Age Signals流程");
      // If this raises the age-signals event, OnAgeSignalsComplete runs before the flags below are
      // set. It may then start the SDK itself, in which case the InitSDK call below returns at its
      // first check.
      AgeSignalsMgr::Instance().ForceComplete();
    }
    isWaitCallBack = false;
    curWaitCallBackTime = 0;
    // InitSDK does not test these three flags itself; they are set beforehand so that its log line
    // and later callers see every step as over.
    _consentCompleted = true;
    _attCompleted = true;
    _ageSignalsCompleted = true;
    LogW("超时强制初始化SDK");
    InitSDK();
  } catch (const std::exception& e) {
    LogE(std::string("超时处理异常: ") + e.what());
    curWaitCallBackTime = 0;
    _consentCompleted = true;
    // Takes the normal route as a second chance: it returns if a start was already attempted, and
    // otherwise goes on to the age-signals step.
    ContinueWithoutATT("timeout_handler_exception");
  }
}

void QVSDKBundleBehaviour::OnApplicationPause(bool paused) {
  // Read once, so the pause and resume branches go by the same setting within a call.
  const bool tiering = SDKBundle::IsEnableAdBehaviorScoreTiering();
  if (paused) {
    if (tiering) Internal::AdBehaviorScoreService::Instance().OnAppPause();
    return;
  }
  Log("应用恢复前台，触发Analytics恢复事件");
  SDKBundle::AnalyticsOnApplicationResume();
  if (tiering) Internal::AdBehaviorScoreService::Instance().OnForegroundReturn();
}

void QVSDKBundleBehaviour::MeasureFrameRate() {
  if (!_Settings || !_Settings->enableFPS) return;
  ++intervalFrameCount;
  // Unscaled time keeps the figures right when the game is slowed down or paused by its time
  // scale.
  elapsedIntervalTime += engine::Time::unscaledDeltaTime;
  if (elapsedIntervalTime < updateInterval) return;
  // Averages over the whole interval: 30 frames in 0.5 s give 60 frames per second and 16.67 ms
  // per frame.
  fps = Round2(intervalFrameCount / elapsedIntervalTime);
  frameMS = Round2(elapsedIntervalTime * 1000.0 / intervalFrameCount);
  elapsedIntervalTime = 0;
  intervalFrameCount = 0;
  fpsText = engine::Format("FPS: {0:F2} ({1:F2} ms)", fps, frameMS);
}

void QVSDKBundleBehaviour::OnGUI() {
  engine::GUI::Label({40, 0, 200, 100}, fpsText, gUIStyle);
  engine::GUI::Label({40, 60, 200, 100}, "Dev Test", gUIStyle);
  const auto& result = AgeSignalsMgr::Instance().CurrentResult;
  // The overlay is also drawn when only the frame-rate setting is on, so the age label needs its
  // own test of developer mode.
  if (_Settings->enableDevMode && result) {
    engine::GUI::Label({40, 120, 300, 100}, "Age: " + result->GetAgeRangeDescription(), gUIStyle);
  }
}

void QVSDKBundleBehaviour::UnsubscribeConsent() {
  // Zero means that no listener is held; QVEvent hands out ids from 1 upwards. This makes repeated
  // calls harmless.
  if (consentListener_ == 0) return;
  ConsentMgr::Instance().ConsentCallBackEvent.Remove(consentListener_);
  consentListener_ = 0;
}

void QVSDKBundleBehaviour::UnsubscribeAgeSignals() {
  if (ageSignalsListener_ == 0) return;
  AgeSignalsMgr::Instance().AgeSignalsCallBackEvent.Remove(ageSignalsListener_);
  ageSignalsListener_ = 0;
}

}  // namespace Quenvar::Bundles
