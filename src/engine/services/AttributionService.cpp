/*
 * Records what the SDK would send as event log lines. Custom events, ad revenue and uninstall
 * tokens all go through lines_, which holds them until the delayed start has run; the start line
 * itself goes straight to the log.
 */
#include "engine/services/AttributionService.h"

#include <utility>

#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "attribution";

}  // namespace

AttributionService& AttributionService::Instance() {
  return PlainSingletonStorage<AttributionService>::Get();
}

void AttributionService::StartSDK() {
  // The debug flag and timeout are read when the delay ends, so values set after this call but
  // before then still show in the start line.
  pending_.After(ServiceSettings::Number(kService, "start_seconds", 0.5), [this] {
    EventLog::Record({{"service", kService},
                      {"event", "start"},
                      {"debug", debug_},
                      {"deep_link_timeout_ms", deepLinkTimeoutMs_}});
    // Comes after the start line is recorded, so that line precedes the held ones.
    lines_.Start();
  });
}

void AttributionService::SendEvent(const std::string& name, const Texts& parameters) {
  lines_.Send({{"event", "custom"}, {"name", name}, {"parameters", parameters}});
}

void AttributionService::LogAdRevenue(const AttributionAdRevenue& revenue, const Texts& parameters) {
  lines_.Send({{"event", "ad_revenue"},
               {"monetization_network", revenue.monetizationNetwork},
               {"mediation_network", revenue.mediationNetwork},
               {"currency", revenue.currency},
               {"revenue", revenue.revenue},
               {"parameters", parameters}});
}

void AttributionService::UpdateServerUninstallToken(const std::string& token) {
  lines_.Send({{"event", "uninstall_token"}, {"token", token}});
}

}  // namespace engine
