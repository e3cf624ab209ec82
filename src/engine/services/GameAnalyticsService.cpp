/*
 * Turns analytics calls into JSON objects handed to EventLog::Record. Design, progression and
 * business events first pass Accepts, which reads the flag Initialize sets, so Initialize must
 * come before them: an early event is lost, not queued. The build version skips that gate and is
 * both kept and recorded whether or not the service has started.
 */
#include "engine/services/GameAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"

namespace engine {
namespace {

constexpr const char* kService = "game_analytics";

}  // namespace

// The switch has no default, so a number cast from outside the enum leaves it as Undefined does
// and reads as "Undefined".
const char* GAProgressionStatusName(GAProgressionStatus status) {
  switch (status) {
    case GAProgressionStatus::Start:
      return "Start";
    case GAProgressionStatus::Complete:
      return "Complete";
    case GAProgressionStatus::Fail:
      return "Fail";
    case GAProgressionStatus::Undefined:
      break;
  }
  return "Undefined";
}

GameAnalyticsService& GameAnalyticsService::Instance() {
  return PlainSingletonStorage<GameAnalyticsService>::Get();
}

void GameAnalyticsService::Initialize() {
  // A repeated call returns here, so the log holds one start line however often this runs.
  if (started_) return;
  started_ = true;
  EventLog::Record({{"service", kService}, {"event", "start"}});
}

// The warning comes once per dropped event; `kind` serves its text and does not affect the result.
bool GameAnalyticsService::Accepts(const char* kind) const {
  if (!started_) Log::Warning(std::string("GameAnalytics: ") + kind + " event before the start is dropped");
  return started_;
}

void GameAnalyticsService::NewDesignEvent(const std::string& eventId) {
  if (!Accepts("design")) return;
  // Built member by member: a design event is recorded for nearly every game event.
  nlohmann::json event(nlohmann::json::value_t::object);
  event["service"] = kService;
  event["event"] = "design";
  event["id"] = eventId;
  EventLog::Record(std::move(event));
}

void GameAnalyticsService::NewDesignEvent(const std::string& eventId, float value) {
  if (!Accepts("design")) return;
  // The float is widened to double inside the JSON, so 0.1f is written as 0.10000000149011612.
  EventLog::Record({{"service", kService}, {"event", "design"}, {"id", eventId}, {"value", value}});
}

void GameAnalyticsService::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                               const std::string& progression02,
                                               const std::string& progression03,
                                               const nlohmann::json& customFields, bool mergeFields) {
  if (!Accepts("progression")) return;
  // Each inner pair begins with a string, which is what makes the JSON library build an object
  // here rather than an array of arrays.
  EventLog::Record({{"service", kService},
                    {"event", "progression"},
                    {"status", GAProgressionStatusName(status)},
                    {"progression01", progression01},
                    {"progression02", progression02},
                    {"progression03", progression03},
                    {"custom_fields", customFields},
                    {"merge_fields", mergeFields}});
}

void GameAnalyticsService::NewBusinessEvent(const std::string& currency, int amount,
                                            const std::string& itemType, const std::string& itemId,
                                            const std::string& cartType) {
  if (!Accepts("business")) return;
  EventLog::Record({{"service", kService},
                    {"event", "business"},
                    {"currency", currency},
                    {"amount", amount},
                    {"item_type", itemType},
                    {"item_id", itemId},
                    {"cart_type", cartType}});
}

void GameAnalyticsService::SetBuildAllPlatforms(const std::string& build) {
  build_ = build;
  EventLog::Record({{"service", kService}, {"event", "build"}, {"build", build}});
}

}  // namespace engine
