// The app-analytics client: holds events until the service is ready, then sends them, and starts the
// game-analytics service once the dependency check has answered.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AppAnalyticsService.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

class FirebaseMgr : public Bundles::Internal::Singleton<FirebaseMgr> {
 public:
  static constexpr const char* TAG = "[Firebase]";
  // The most events each held list keeps before the service is ready; beyond it the oldest is
  // dropped with a warning.
  static constexpr std::size_t kMaxHeldEvents = 2000;

  // Begins the dependency check; its answer arrives on a later frame.
  void Init();
  // Called at once with the known answer, or when the check answers.
  static void SubscribeToDependencyCheck(std::function<void(bool)> callback);

  bool Log_Event(const std::string& eventName, const std::string& param, const nlohmann::json& obj);
  bool Log_Event(const std::string& eventName, const std::vector<engine::AppAnalyticsParameter>& parameters);
  // `map` is an object, or null for an event without parameters.
  bool TrackEvent(const std::string& eventName, const nlohmann::json& map);
  void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
  void LogTotalRevenue(double value);

  bool isInit() const { return isInit_; }

 private:
  void OnDependencyCheck(bool available, const std::string& status);
  void StartGameAnalytics();
  void StartGameAnalyticsWithDefaultVersion();
  void TrackStoredEvent();
  template <class T>
  void Hold(std::vector<T>& list, T event);

  bool isInit_ = false;
  std::vector<std::string> storedEvent_;
  std::vector<std::pair<std::string, std::vector<engine::AppAnalyticsParameter>>> storedParameterEvent_;
  std::vector<std::pair<std::string, nlohmann::json>> storedComplexEvent_;
};

}  // namespace Quenvar::Analytics
