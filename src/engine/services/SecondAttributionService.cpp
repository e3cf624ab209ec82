/*
 * Records attribution events through a queue that opens only after a delayed initialisation.
 * Initialize reads the scene's settings and schedules the answer; until that runs, events sent are
 * held in lines_, and afterwards they go straight to the log. Global properties appear only in the
 * init line, so they must be set before the answer runs.
 */
#include "engine/services/SecondAttributionService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "attribution_second";

}  // namespace

SecondAttributionService& SecondAttributionService::Instance() {
  return PlainSingletonStorage<SecondAttributionService>::Get();
}

void SecondAttributionService::SetGlobalProperty(const std::string& name, const std::string& value,
                                                 bool overrideExisting) {
  if (overrideExisting || !globalProperties_.contains(name)) globalProperties_[name] = value;
}

void SecondAttributionService::Initialize() {
  const SecondAttributionSettings* settings =
      Scene::Current().FindObjectOfType<SecondAttributionSettings>(true);
  // The multiplier is copied here and captured by value, so the delayed answer does not depend on
  // the component still existing.
  const float multiplier = settings ? settings->purchasePriceMultiplier : 1.0f;
  // A missing component or key only warns; the initialisation goes on, with a multiplier of 1 when
  // there is no component.
  if (!settings || settings->apiKey.empty()) {
    Log::Warning("SecondAttributionService: initialised without an API key");
  }
  pending_.After(ServiceSettings::Number(kService, "init_seconds", 0.5), [this, multiplier] {
    EventLog::Record({{"service", kService},
                      {"event", "init"},
                      {"global_properties", globalProperties_},
                      {"price_multiplier", multiplier}});
    // Started after the init line is recorded, so that line comes before the queued events in the
    // log.
    lines_.Start();
  });
}

void SecondAttributionService::CustomEvent(const std::string& name, const nlohmann::json& attributes) {
  nlohmann::json line{{"event", "custom"}, {"name", name}};
  // Null attributes, the default, leave the field out; a purchase instead writes its attributes
  // even when they are null.
  if (!attributes.is_null()) line["attributes"] = attributes;
  lines_.Send(std::move(line));
}

void SecondAttributionService::InAppPurchase(const nlohmann::json& product, const nlohmann::json& attributes,
                                             bool restored) {
  lines_.Send(
      {{"event", "purchase"}, {"product", product}, {"attributes", attributes}, {"restored", restored}});
}

void SecondAttributionService::AdRevenue(const SecondAttributionAdRevenue& revenue) {
  lines_.Send({{"event", "ad_revenue"},
               {"mediation_platform", revenue.mediationPlatform},
               {"currency", revenue.currency},
               {"revenue", revenue.revenue},
               {"ad_unit_id", revenue.adUnitId},
               {"network_name", revenue.networkName},
               {"placement", revenue.placement}});
}

}  // namespace engine
