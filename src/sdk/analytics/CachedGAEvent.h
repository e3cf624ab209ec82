// One game-analytics event produced before the service started, kept until the hub replays it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/GameAnalyticsService.h"

namespace Quenvar::Analytics {

enum class GAEventType : int32_t {
  ProgressionStart = 0,
  ProgressionComplete = 1,
  ProgressionFail = 2,
  Design = 3,
  DesignWithValue = 4,
  Business = 5
};

// Fields a kind does not use stay empty. The custom fields are the cache's own copy, so a caller
// that changes or reuses its map afterwards leaves the cached event as it was given.
struct CachedGAEvent {
  GAEventType EventType = GAEventType::Design;
  std::optional<engine::GAProgressionStatus> ProgressionStatus;
  std::string Progression01;
  std::string Progression02;
  std::string Progression03;
  nlohmann::json CustomFields;
  bool MergeFields = false;
  std::string EventName;
  std::optional<float> EventValue;
  std::string Currency;
  int32_t Amount = 0;
  std::string ItemType;
  std::string ItemId;
  std::string CartType;
};

}  // namespace Quenvar::Analytics
