// The game-analytics service stand-in: once started it records each design, progression and
// business event it would send, and the build version it reports, as one line of the event log.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* GAProgressionStatusName(GAProgressionStatus status);

// The service's settings component: the scene object "GameAnalytics" carries it before the start.
class GameAnalyticsSettings : public Behaviour {};

// Lines read {"service": "game_analytics", "event": "design", "id": ...} (with "value" for a
// valued design event), {"event": "progression", "status", "progression01".."progression03",
// "custom_fields", "merge_fields"}, {"event": "business", "currency", "amount", "item_type",
// "item_id", "cart_type"}, {"event": "start"} and {"event": "build", "build"}. An event before the
// start is dropped with a warning, as the service does.
class GameAnalyticsService {
 public:
  static GameAnalyticsService& Instance();

  void Initialize();
  bool started() const { return started_; }
  void NewDesignEvent(const std::string& eventId);
  void NewDesignEvent(const std::string& eventId, float value);
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, const std::string& progression03,
                           const nlohmann::json& customFields, bool mergeFields);
  void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                        const std::string& itemId, const std::string& cartType);
  void SetBuildAllPlatforms(const std::string& build);
  const std::string& build() const { return build_; }

 private:
  bool Accepts(const char* kind) const;

  bool started_ = false;
  std::string build_;
};

}  // namespace engine
