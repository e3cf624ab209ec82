/*
 * Holds analytics events until the service's dependency check has answered, then sends them and
 * starts game analytics. Init asks for the check; OnDependencyCheck records the answer in
 * CheckState, calls the waiting subscribers and, on success, sets isInit_ and empties the held
 * lists. The logging methods choose between holding and sending by isInit_. Game analytics is
 * started on either answer, but waits for the AB system when the check succeeded and remote config
 * is in use.
 */
#include "sdk/analytics/FirebaseMgr.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SingletonStorage.h"
#include "sdk/analytics/ABManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using Bundles::SDKBundle;

// What the dependency check answered, unknown until it has; dropped with the game's singletons.
struct CheckState {
  std::optional<bool> available;
  std::vector<std::function<void(bool)>> waiting;
};

CheckState& Check() { return engine::PlainSingletonStorage<CheckState>::Get(); }

engine::AppAnalyticsService& Service() { return engine::AppAnalyticsService::Instance(); }

}  // namespace

void FirebaseMgr::Init() {
  // The engine reads and writes every number with the en-US rules already.
  LoadRevenueAccumulators();
  Service().CheckDependencies(
      [](bool available, const std::string& status) { Instance().OnDependencyCheck(available, status); });
  SubscribeToPaidEvents();
}

// With a known answer the callback runs inside this call, otherwise later from OnDependencyCheck,
// so a caller must be ready for both.
void FirebaseMgr::SubscribeToDependencyCheck(std::function<void(bool)> callback) {
  CheckState& check = Check();
  if (check.available) {
    callback(*check.available);
  } else {
    check.waiting.push_back(std::move(callback));
  }
}

void FirebaseMgr::OnDependencyCheck(bool available, const std::string& status) {
  CheckState& check = Check();
  // The answer is stored and the list moved out before the callbacks run, so one that subscribes
  // again is answered at once and leaves the list being walked alone. isInit_ is still false on
  // the first answer: events the callbacks log are held and go out with TrackStoredEvent.
  check.available = available;
  std::vector<std::function<void(bool)>> waiting = std::move(check.waiting);
  check.waiting.clear();
  for (auto& callback : waiting) callback(available);
  // isInit_ is not set on this path, so events go on being held up to the cap while game analytics
  // still starts.
  if (!available) {
    engine::Log::Error(engine::Format("Could not resolve all Firebase dependencies: {0}", status));
    QVLog::LogW(TAG, "Firebase初始化失败，执行降级处理");
    if (SDKBundle::IsLocalBuildConfigEnabled()) {
      QVLog::Log(TAG, "LocalAB模式降级处理：保留已设置的分组版本号，直接初始化GA");
      StartGameAnalytics();
    } else {
      StartGameAnalyticsWithDefaultVersion();
    }
    return;
  }
  QVLog::Log(QVLog::TAG, "Initializing Firebase");
  // Must be set before TrackStoredEvent: TrackEvent would otherwise hold the stored events again,
  // adding to the very list being walked.
  isInit_ = true;
  TrackStoredEvent();
  QVMilestoneTracker::FlushPendingFirebase();
  FlushPendingRevenueEvents();
  if (SDKBundle::IsLocalBuildConfigEnabled()) {
    QVLog::Log(TAG, "LocalAB模式，版本号已设置，直接初始化GA");
    StartGameAnalytics();
  } else if (SDKBundle::IsRemoteBuildConfigEnabled()) {
    QVLog::Log(TAG, "RemoteConfig已启用，开始初始化AB系统");
    ABManager& ab = ABManager::Instance();
    // Game analytics starts after success and failure alike, but not before the AB system has
    // answered.
    ab.Initialize(ab.GetCurrentConfigKey(), [this](bool success) {
      if (success) {
        QVLog::Log(TAG, "AB系统初始化成功 - 分组: " + ABManager::Instance().GetCurrentGroup());
      } else {
        QVLog::LogW(TAG, "AB系统初始化失败");
      }
      StartGameAnalytics();
    });
  } else {
    QVLog::Log(TAG, "远程未启用，使用默认版本号初始化GA");
    StartGameAnalyticsWithDefaultVersion();
  }
}

void FirebaseMgr::StartGameAnalytics() {
  try {
    AnalyticsManager::InstantiateGameAnalytics();
    QVLog::Log(TAG, "GameAnalytics初始化完成");
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("GameAnalytics初始化失败: ") + e.what());
  }
}

// The build version is set before the service is instantiated; a throw while setting it is logged
// and does not prevent the start.
void FirebaseMgr::StartGameAnalyticsWithDefaultVersion() {
  try {
    const std::string& version = engine::Application::version();
    engine::GameAnalyticsService::Instance().SetBuildAllPlatforms(version);
    QVLog::Log(TAG, "使用默认版本号: " + version);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("默认版本号设置失败: ") + e.what());
  }
  StartGameAnalytics();
}

// A full list loses its oldest event to make room, so the 2001st event pushes out the first. The
// cap applies to each list separately.
template <class T>
void FirebaseMgr::Hold(std::vector<T>& list, T event) {
  if (list.size() >= kMaxHeldEvents) {
    QVLog::LogW(TAG, engine::Format("待发送事件已满 {0} 个，丢弃最早的事件", kMaxHeldEvents));
    list.erase(list.begin());
  }
  list.push_back(std::move(event));
}

// Order is kept within a list but not across lists: purchases go first, then bare names, maps and
// parameter lists, whatever order they were logged in.
void FirebaseMgr::TrackStoredEvent() {
  for (const PurchaseData& purchase : purchaseDatas_) SendPurchase(purchase);
  purchaseDatas_.clear();
  for (const std::string& name : storedEvent_) Service().LogEvent(name);
  storedEvent_.clear();
  for (const auto& [name, map] : storedComplexEvent_) TrackEvent(name, map);
  storedComplexEvent_.clear();
  for (const auto& [name, parameters] : storedParameterEvent_) Service().LogEvent(name, parameters);
  storedParameterEvent_.clear();
}

bool FirebaseMgr::Log_Event(const std::string& eventName, const std::string& param,
                            const nlohmann::json& obj) {
  if (eventName.empty()) return false;
  if (!obj.is_null() && param.empty()) {
    QVLog::LogE(TAG,
                "Log_Event 调用参数不完整：eventName=" + eventName + " 传了 obj 但 param 为空，事件未上传");
    return false;
  }
  if (!param.empty() && !obj.is_null()) return TrackEvent(eventName, nlohmann::json{{param, obj}});
  return TrackEvent(eventName, nullptr);
}

// Sends one event carrying the whole parameter list, where TrackEvent splits a map into several.
// True also covers an event that was only held.
bool FirebaseMgr::Log_Event(const std::string& eventName,
                            const std::vector<engine::AppAnalyticsParameter>& parameters) {
  if (eventName.empty()) return false;
  if (!isInit_) {
    if (parameters.empty()) {
      Hold(storedEvent_, eventName);
    } else {
      Hold(storedParameterEvent_, {eventName, parameters});
    }
    return true;
  }
  if (parameters.empty()) return TrackEvent(eventName, nullptr);
  try {
    Service().LogEvent(eventName, parameters);
    return true;
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("LogEvent failed: ") + e.what());
    return false;
  }
}

bool FirebaseMgr::TrackEvent(const std::string& eventName, const nlohmann::json& map) {
  const bool hasMap = map.is_object();
  if (!isInit_) {
    if (hasMap) {
      Hold(storedComplexEvent_, {eventName, map});
    } else {
      Hold(storedEvent_, eventName);
    }
    return true;
  }
  try {
    if (!hasMap) {
      Service().LogEvent(eventName);
      return true;
    }
    // Each entry goes out as its own event of the same name: {"level": 3, "mode": "hard"} makes
    // two events with one text parameter each.
    for (const auto& [key, value] : map.items()) {
      Service().LogEvent(eventName, {{key, AnalyticsManager::TextForm(value)}});
    }
    return true;
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("LogEvent failed: ") + e.what());
    return false;
  }
}

void FirebaseMgr::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
  // Properties are not held like events: one set before the service is ready is dropped.
  if (!isInit_ || name.empty()) return;
  try {
    Service().SetUserProperty(name, value ? nlohmann::json(*value) : nlohmann::json());
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, "SetUserProperty 失败: " + name + ", " + e.what());
  }
}

void FirebaseMgr::Log_Purchase(const PurchaseProduct& product, float defaultPrice) {
  // The store keeps a fifth; the share is the single-precision 0.8.
  constexpr float kShare = 0.8f;
  PurchaseData purchase;
  purchase.TransactionId = product.transactionId;
  purchase.Currency = product.isoCurrencyCode;
  // A missing localised price counts as 0. The float 0.8 widens to about 0.8000000119, so a price
  // of 10 gives about 8.000000119 before it is turned into text.
  purchase.Value =
      AnalyticsManager::TextForm(product.localizedPrice.value_or(0) * static_cast<double>(kShare));
  purchase.DefaultPrice = defaultPrice * kShare;
  // The share is already off when the report is held, so SendPurchase must not take it off again.
  if (!isInit_) {
    Hold(purchaseDatas_, std::move(purchase));
    return;
  }
  SendPurchase(purchase);
}

void FirebaseMgr::SendPurchase(const PurchaseData& purchase) {
  using engine::AppAnalyticsService;
  try {
    Service().LogEvent(AppAnalyticsService::EventPurchase,
                       {{AppAnalyticsService::ParameterTransactionId, purchase.TransactionId},
                        {AppAnalyticsService::ParameterAffiliation, "Google Store"},
                        {AppAnalyticsService::ParameterCurrency, purchase.Currency},
                        {AppAnalyticsService::ParameterValue, purchase.Value},
                        {AppAnalyticsService::ParameterTax, ""},
                        {AppAnalyticsService::ParameterShipping, ""},
                        {AppAnalyticsService::ParameterCoupon, ""}});
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("LogEvent failed: ") + e.what());
  }
  // Stands outside the try, so the revenue event is still logged when the purchase event threw.
  LogTotalRevenue(purchase.DefaultPrice);
}

void FirebaseMgr::LogTotalRevenue(double value) {
  // The braces build a parameter list, so value and currency travel in one event.
  Log_Event("Total_Revenue", {{"value", value}, {"currency", "USD"}});
}

}  // namespace Quenvar::Analytics
