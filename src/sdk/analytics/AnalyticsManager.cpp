/*
 * Routes analytics calls to the service clients and decides, for game-analytics events, between
 * sending now and keeping for later. Initialize starts the other clients, while
 * InstantiateGameAnalytics starts the game-analytics service, raises the ready flag in HubState
 * and then empties the cache. Design, progression and business events test that flag: raised, they
 * go straight to the service; otherwise they are packed into a CachedGAEvent that Replay later
 * turns back into the same service call. Events for the other services are handed to their clients
 * without being cached here.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/SocialNetworkService.h"
#include "sdk/analytics/AppsFlyerMgr.h"
#include "sdk/analytics/FBMgr.h"
#include "sdk/analytics/FirebaseMgr.h"
#include "sdk/analytics/QVLtvTracker.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/analytics/SingularMgr.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using engine::GameAnalyticsService;
using engine::GAProgressionStatus;

struct HubState {
  // Borrowed from the caller of Initialize and handed out by Settings(), so the object must
  // outlive every such use. It is null until Initialize has run.
  const Bundles::SDKBundleSettings* settings = nullptr;
  // Raised in InstantiateGameAnalytics alone. It decides for each game-analytics event whether it
  // is sent or cached.
  bool isGAInitialized = false;
  std::vector<CachedGAEvent> cachedGAEvents;
  // Remembers a callback request that came before the social-network SDK was initialised, so a
  // later plain call to InitFBAdvertiserTracking can still carry it out.
  bool waitSetFBTrack = false;
};

// Dropped with the game's singletons, so every boot starts before the service's start.
HubState& State() { return engine::PlainSingletonStorage<HubState>::Get(); }

GameAnalyticsService& GA() { return GameAnalyticsService::Instance(); }

}  // namespace

void AnalyticsManager::Initialize(const Bundles::SDKBundleSettings* settings, bool /*consent*/) {
  // Stored before any client starts, so code reached from the calls below can already read the
  // settings through Settings().
  State().settings = settings;
  FirebaseMgr::Instance().Init();
  QVLog::Log(TAG, "Initializing FirebaseMgr");
  FBMgr& social = FBMgr::Instance();
  // OnApplicationResume tests this flag, so it is raised whatever the attempt below achieves;
  // without it a start that did not succeed would not be tried again on resume.
  social.m_initializationRequested = true;
  social.TryInitialize();
  QVLog::Log(TAG, "Initializing Facebook");
  SingularMgr::Instance().Init();
  QVLog::Log(TAG, "Initializing Singular");
  AttributionDispatcher::Init();
  QVLog::Log(TAG, "Initializing attribution SDKs");
  QVLtvTracker::Init();
}

const Bundles::SDKBundleSettings* AnalyticsManager::Settings() { return State().settings; }

// Returns the live cache, not a copy: a later Cache or FlushCachedGAEvents changes what the caller
// sees and can invalidate its iterators.
const std::vector<CachedGAEvent>& AnalyticsManager::cachedGAEvents() { return State().cachedGAEvents; }

void AnalyticsManager::InstantiateGameAnalytics() {
  // A settings component already in the scene is reused together with its object. Only when none
  // is found is a new object created, given the component and activated; both paths then set the
  // same name.
  engine::GameAnalyticsSettings* component =
      engine::Scene::Current().FindObjectOfType<engine::GameAnalyticsSettings>(true);
  engine::GameObject* object =
      component ? component->gameObject() : engine::GameObject::Create("GameAnalytics");
  if (!component) {
    object->AddComponent<engine::GameAnalyticsSettings>();
    object->SetActive(true);
  }
  object->SetName("GameAnalytics");
  Bundles::SDKBundle::BeforeGameAnalyticsInitialize();
  GA().Initialize();
  QVLog::Log(TAG, "Initializing GameAnalytics");
  // Raised after the service has started, so if Initialize throws, events keep being cached. It
  // must also come before the flushes below: an event sent through the Track methods during a
  // flush would otherwise land in the cache again and stay there.
  State().isGAInitialized = true;
  FlushCachedGAEvents();
  QVMilestoneTracker::FlushPendingGA();
  QVLtvTracker::FlushPending();
}

bool AnalyticsManager::IsGAReadyForUserValueEvent() { return State().isGAInitialized; }

// True means the event was accepted without an exception, not that the service has it: before the
// service starts, the event is only cached and the result is still true. A caller that needs a
// direct send must ask IsGAReadyForUserValueEvent first.
bool AnalyticsManager::DispatchUserValueEventToGA(const std::string& eventName) {
  try {
    // The typed empty vector selects the list overload, which adds nothing to the id, so the name
    // "x" goes out as "user_value_achieved:x".
    TrackCustomEvent("user_value_achieved:" + eventName, std::vector<nlohmann::json>{});
    QVLog::Log(TAG, "Sending user value event user_value_achieved:" + eventName + " to GameAnalytics");
    return true;
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("NewDesignEvent failed: ") + e.what());
    return false;
  }
}

// Makes the same service call the event would have got directly. Only the fields belonging to its
// type are read, and the value_or fallbacks avoid reading an optional that was left unset.
void AnalyticsManager::Replay(const CachedGAEvent& event) {
  switch (event.EventType) {
    // The three progression types share one branch because the stored status, not the type, tells
    // the service which of them it is.
    case GAEventType::ProgressionStart:
    case GAEventType::ProgressionComplete:
    case GAEventType::ProgressionFail: {
      const GAProgressionStatus status = event.ProgressionStatus.value_or(GAProgressionStatus::Undefined);
      GA().NewProgressionEvent(status, event.Progression01, event.Progression02, event.Progression03,
                               event.CustomFields, event.MergeFields);
      QVLog::Log(TAG, engine::Format("上传缓存的 Progression 事件: {0} {1}",
                                     engine::GAProgressionStatusName(status), event.Progression01));
      break;
    }
    case GAEventType::Design:
      GA().NewDesignEvent(event.EventName);
      QVLog::Log(TAG, "上传缓存的 Design 事件: " + event.EventName);
      break;
    case GAEventType::DesignWithValue:
      GA().NewDesignEvent(event.EventName, event.EventValue.value_or(0.0f));
      QVLog::Log(TAG, engine::Format("上传缓存的 Design 事件 (带值): {0} = {1}", event.EventName,
                                     event.EventValue.value_or(0.0f)));
      break;
    case GAEventType::Business:
      GA().NewBusinessEvent(event.Currency, event.Amount, event.ItemType, event.ItemId, event.CartType);
      QVLog::Log(TAG, "上传缓存的 Business 事件: " + event.ItemType);
      break;
  }
}

// Does not test the ready flag, so the caller must have started the service first. Events go out
// oldest first.
void AnalyticsManager::FlushCachedGAEvents() {
  HubState& state = State();
  if (state.cachedGAEvents.empty()) return;
  QVLog::Log(TAG, engine::Format("开始上传 {0} 个缓存的 GA 事件", state.cachedGAEvents.size()));
  // Taken out first: an event the replay itself produces goes straight to the service.
  std::vector<CachedGAEvent> cached = std::move(state.cachedGAEvents);
  state.cachedGAEvents.clear();
  for (const CachedGAEvent& event : cached) {
    // Caught per event, so one that fails is logged and dropped while the rest are still replayed.
    try {
      Replay(event);
    } catch (const std::exception& e) {
      QVLog::LogE(TAG, std::string("上传缓存事件失败: ") + e.what());
    }
  }
  QVLog::Log(TAG, "所有缓存的 GA 事件已上传完成");
}

void AnalyticsManager::SetGABuildNumber(const std::string& buildNumner) {
  QVLog::Log(TAG, "SetGABuildNumber: " + buildNumner);
  GA().SetBuildAllPlatforms(buildNumner);
}

// Chooses the text by JSON type: the string "win" stays without quotes, true becomes "True", 12
// becomes "12" and the float 3.0 keeps its decimal point. Null, arrays and objects fall through to
// compact JSON.
std::string AnalyticsManager::TextForm(const nlohmann::json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_integer()) {
    // Most values are counts and levels: written straight, without the serializer.
    char digits[24];
    // Unsigned values are read as such because one above the signed maximum would come out
    // negative through int64_t.
    const auto written = value.is_number_unsigned()
                             ? std::to_chars(digits, digits + sizeof digits, value.get<uint64_t>())
                             : std::to_chars(digits, digits + sizeof digits, value.get<int64_t>());
    return std::string(digits, written.ptr);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The serializer writes non-finite numbers as null, so they get their own texts before it is
    // reached.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  }
  // With the replace handler, invalid UTF-8 inside an array or object becomes the replacement
  // character instead of making dump throw.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsManager::Cache(CachedGAEvent event) {
  std::vector<CachedGAEvent>& cache = State().cachedGAEvents;
  // At 2000 entries the next event pushes out the first and the size stays 2000. Erasing at the
  // front shifts all the others, a linear cost paid only when full, and keeps the replay order.
  if (cache.size() >= kMaxCachedEvents) {
    QVLog::LogW(TAG, engine::Format("GA 缓存已满 {0} 个，丢弃最早的事件", kMaxCachedEvents));
    cache.erase(cache.begin());
  }
  cache.push_back(std::move(event));
}

void AnalyticsManager::SendOrCacheDesign(const std::string& eventId) {
  if (State().isGAInitialized) {
    GA().NewDesignEvent(eventId);
    QVLog::Log(TAG, "Sending event " + eventId + " to GameAnalytics");
    return;
  }
  CachedGAEvent event;
  event.EventType = GAEventType::Design;
  event.EventName = eventId;
  Cache(std::move(event));
  QVLog::Log(TAG, "GA未初始化，缓存 Design 事件: " + eventId);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::vector<nlohmann::json>& eventValue) {
  std::string id = eventName;
  // For example, the name "level" with the values 3, null and "win" gives the single id
  // "level:3:win".
  for (const nlohmann::json& value : eventValue) {
    if (value.is_null()) continue;
    id += ':';
    id += TextForm(value);
  }
  SendOrCacheDesign(id);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName, const nlohmann::json& eventValue) {
  if (eventValue.is_null()) {
    SendOrCacheDesign(eventName);
    return;
  }
  // A scalar or an array becomes one suffix, so "level" with 3 gives "level:3".
  if (!eventValue.is_object()) {
    SendOrCacheDesign(eventName + ":" + TextForm(eventValue));
    return;
  }
  // The object {"a":1,"b":true} under the name "e" sends two events, "e:a:1" and "e:b:True", in
  // key order since nlohmann::json sorts its keys. An empty object sends nothing.
  for (const auto& [key, value] : eventValue.items()) {
    SendOrCacheDesign(engine::Format("{0}:{1}:{2}", eventName, key, TextForm(value)));
  }
}

// The type and the status must describe the same outcome: the type only selects the branch in
// Replay, while the status is what the service receives. The level travels as decimal text in the
// first progression field.
void AnalyticsManager::SendOrCacheProgression(GAEventType type, GAProgressionStatus status, int level,
                                              const std::string& progression02,
                                              const std::string& progression03,
                                              const nlohmann::json& customFields, bool mergeFields) {
  const std::string progression01 = std::to_string(level);
  const char* statusName = engine::GAProgressionStatusName(status);
  if (State().isGAInitialized) {
    GA().NewProgressionEvent(status, progression01, progression02, progression03, customFields, mergeFields);
    QVLog::Log(TAG, engine::Format("Sending event {0} {1} to GameAnalytics", statusName, level));
    return;
  }
  CachedGAEvent event;
  event.EventType = type;
  event.ProgressionStatus = status;
  // The event owns copies of the texts and custom fields, so the replay does not depend on the
  // caller's arguments still existing.
  event.Progression01 = progression01;
  event.Progression02 = progression02;
  event.Progression03 = progression03;
  event.CustomFields = customFields;
  event.MergeFields = mergeFields;
  Cache(std::move(event));
  QVLog::Log(TAG, engine::Format("GA未初始化，缓存 {0} 事件: {1}", statusName, level));
}

void AnalyticsManager::TrackGameStarted(int level, const std::string& progression02,
                                        const std::string& progression03, const nlohmann::json& customFields,
                                        bool mergeFields) {
  SendOrCacheProgression(GAEventType::ProgressionStart, GAProgressionStatus::Start, level, progression02,
                         progression03, customFields, mergeFields);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, int level, const std::string& progression02,
                                         const std::string& progression03, const nlohmann::json& customFields,
                                         bool mergeFields) {
  // One flag picks both the type and the status, which keeps the pair consistent for the direct
  // call and for the replay.
  SendOrCacheProgression(levelComplete ? GAEventType::ProgressionComplete : GAEventType::ProgressionFail,
                         levelComplete ? GAProgressionStatus::Complete : GAProgressionStatus::Fail, level,
                         progression02, progression03, customFields, mergeFields);
}

void AnalyticsManager::TrackPurchaseEvent(const std::string& currency, int amount,
                                          const std::string& itemType, const std::string& itemId,
                                          const std::string& cartType) {
  // This only reports the problem; the purchase is still sent or cached with the empty type.
  if (itemType.empty()) engine::Log::Error("QuenvarAnalytics: the purchase's item type is not configured");
  if (State().isGAInitialized) {
    GA().NewBusinessEvent(currency, amount, itemType, itemId, cartType);
    QVLog::Log(TAG, "Sending purchase event " + itemType + " to GameAnalytics");
    return;
  }
  CachedGAEvent event;
  event.EventType = GAEventType::Business;
  event.Currency = currency;
  // The amount is kept exactly as given, with no unit conversion here or in the direct call, so
  // the caller must supply the unit the service expects.
  event.Amount = amount;
  event.ItemType = itemType;
  event.ItemId = itemId;
  event.CartType = cartType;
  Cache(std::move(event));
  QVLog::Log(TAG, "GA未初始化，缓存 Business 事件: " + itemType);
}

void AnalyticsManager::TrackFireBaseCustomEvent(const std::string& eventName, const std::string& param,
                                                const nlohmann::json& obj) {
  FirebaseMgr::Instance().Log_Event(eventName, param, obj);
}

void AnalyticsManager::OnApplicationResume() {
  FBMgr& social = FBMgr::Instance();
  if (social.m_initializationRequested) social.TryInitialize();
}

void AnalyticsManager::InitFBAdvertiserTracking(bool isATTCallback) {
  HubState& state = State();
  engine::SocialNetworkService& sdk = engine::SocialNetworkService::Instance();
  if (sdk.IsInitialized()) {
    // A plain call acts only if an earlier callback left its request waiting; a callback acts at
    // once. So callback, SDK start, plain call switches tracking on, and a further plain call does
    // nothing because the flag has been cleared.
    if (!isATTCallback && !state.waitSetFBTrack) return;
    state.waitSetFBTrack = false;
    QVLog::Log(TAG, "Initializing FBAdvertiserTracking");
    sdk.SetAdvertiserTrackingEnabled(true);
  } else if (isATTCallback) {
    // The SDK is not ready, so the request is only noted. Something must call this method again
    // after the start for it to take effect.
    state.waitSetFBTrack = true;
  }
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName,
                                                const nlohmann::json& eventProperties) {
  FBMgr& social = FBMgr::Instance();
  // Parameters with an empty name are dropped without a log. Null, an empty object or a value that
  // is not an object goes to LogEvent below with the name alone, so a bare number passed as
  // properties is ignored.
  if (eventProperties.is_object() && !eventProperties.empty()) {
    if (!eventName.empty()) social.TrackEvent(eventName, eventProperties);
    return;
  }
  social.LogEvent(eventName, "", nullptr);
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param,
                                                const nlohmann::json& obj) {
  FBMgr::Instance().LogEvent(eventName, param, obj);
}

void AnalyticsManager::TrackFaceBookPurchaseEvent(float amount, const std::string& currency,
                                                  const nlohmann::json& eventParam) {
  FBMgr::Instance().LogPurchase(amount, currency, eventParam);
}

void AnalyticsManager::TrackSingularCustomEvent(const std::string& eventName,
                                                const nlohmann::json& eventProperties) {
  // Null selects the overload without parameters, so the client is not handed a JSON null as
  // properties.
  if (eventProperties.is_null()) {
    SingularMgr::Instance().LogEvent(eventName);
  } else {
    SingularMgr::Instance().LogEvent(eventName, eventProperties);
  }
}

void AnalyticsManager::TrackAppsFlyerCustomEvent(const std::string& eventName,
                                                 const nlohmann::json& eventProperties) {
  AttributionDispatcher::LogEvent(eventName, eventProperties);
}

void AnalyticsManager::TrackAttributionPurchaseEvent(const PurchaseProduct* product,
                                                     const nlohmann::json& attributes, int count) {
  AttributionDispatcher::InAppPurchase(product, attributes, count);
}

}  // namespace Quenvar::Analytics
