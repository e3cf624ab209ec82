/*
 * Sends named events to the ad-mediation service, or holds them in memory until
 * OnMaxSdkInitialized is called. Events without data and events with data wait in separate lists,
 * both kept with the initialised flag in one shared state. The initialisation call sets the flag,
 * replays both lists and then tracks the app opening; from then on events go straight through.
 */
#include "sdk/analytics/MaxEventTracker.h"

#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/AdMediationService.h"
#include "sdk/core/QVLog.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;

struct TrackerState {
  bool isMaxInitialized = false;
  std::vector<std::string> storedSimpleEvents;
  std::vector<std::pair<std::string, MaxEventTracker::EventData>> storedDataEvents;
};

TrackerState& State() { return engine::PlainSingletonStorage<TrackerState>::Get(); }

engine::AdMediationService& Service() { return engine::AdMediationService::Instance(); }

template <class T>
void Store(std::vector<T>& list, T event) {
  // The limit holds for each list on its own. At 2000 held events the oldest is dropped first, so
  // the list never grows past the limit.
  if (list.size() >= MaxEventTracker::kMaxStoredEvents) {
    QVLog::LogW(MaxEventTracker::TAG,
                engine::Format("缓存事件已满 {0} 个，丢弃最早的事件", MaxEventTracker::kMaxStoredEvents));
    list.erase(list.begin());
  }
  list.push_back(std::move(event));
}

}  // namespace

void MaxEventTracker::TrackEvent(const std::string& eventName) {
  TrackerState& state = State();
  if (state.isMaxInitialized) {
    Service().TrackEvent(eventName);
    QVLog::Log(TAG, "发送事件: " + eventName);
    return;
  }
  Store(state.storedSimpleEvents, eventName);
  QVLog::Log(TAG, "Max 未初始化，缓存事件: " + eventName);
}

void MaxEventTracker::TrackEvent(const std::string& eventName, const EventData& eventData) {
  TrackerState& state = State();
  if (state.isMaxInitialized) {
    Service().TrackEvent(eventName, eventData);
    QVLog::Log(TAG, "发送事件: " + eventName);
    return;
  }
  Store(state.storedDataEvents, {eventName, eventData});
  QVLog::Log(TAG, "Max 未初始化，缓存事件: " + eventName);
}

void MaxEventTracker::OnMaxSdkInitialized() {
  TrackerState& state = State();
  // Set before the replay, so an event tracked from here on is sent directly and not added to a
  // list being emptied.
  state.isMaxInitialized = true;
  QVLog::Log(TAG, "Max SDK 已初始化，开始发送缓存事件");
  std::vector<std::string> simple = std::move(state.storedSimpleEvents);
  // A moved-from vector has no guaranteed content; clearing it makes sure that a second call
  // replays nothing twice.
  state.storedSimpleEvents.clear();
  std::vector<std::pair<std::string, EventData>> data = std::move(state.storedDataEvents);
  state.storedDataEvents.clear();
  // Order is kept within each list only: all events without data go out before the first one with
  // data.
  for (const std::string& name : simple) {
    Service().TrackEvent(name);
    QVLog::Log(TAG, "发送缓存事件: " + name);
  }
  for (const auto& [name, eventData] : data) {
    Service().TrackEvent(name, eventData);
    QVLog::Log(TAG, "发送缓存事件: " + name);
  }
  TrackAppOpen();
}

}  // namespace Quenvar::Analytics
