/*
 * Collects sounds and service events through two listeners that append to the recorder's own
 * lists, while haptics stay in the device's global list and are read from there. Custom events are
 * not stored apart: their names and values are parsed back out of the design-event ids on each
 * query.
 */
#include "harness/PlayRecorder.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/services/EventLog.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace rw::test {

PlayRecorder::PlayRecorder() {
  // The haptics list is global and may still hold entries from before this recorder.
  engine::Device::haptics.clear();
  engine::AudioLog::SetListener([this](const engine::AudioPlay& play) { sounds_.push_back(play); });
  engine::EventLog::SetListener([this](const nlohmann::json& event) { sdkEvents_.push_back(event); });
}

PlayRecorder::~PlayRecorder() {
  // Both listeners captured `this`; left in place, they would write into a destroyed recorder at
  // the next sound or event.
  engine::AudioLog::SetListener(nullptr);
  engine::EventLog::SetListener(nullptr);
}

std::vector<engine::AudioPlay> PlayRecorder::SoundsOf(const std::string& clip) const {
  std::vector<engine::AudioPlay> found;
  for (const engine::AudioPlay& play : sounds_) {
    if (play.clip == clip) found.push_back(play);
  }
  return found;
}

const std::vector<int>& PlayRecorder::haptics() const { return engine::Device::haptics; }

std::vector<std::string> PlayRecorder::ReportedDesignIds(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> ids;
  for (const nlohmann::json& event : events) {
    if (event.value("service", "") == "game_analytics" && event.value("event", "") == "design") {
      ids.push_back(event.value("id", ""));
    }
  }
  for (const Quenvar::Analytics::CachedGAEvent& cached :
       Quenvar::Analytics::AnalyticsManager::cachedGAEvents()) {
    if (cached.EventType == Quenvar::Analytics::GAEventType::Design) ids.push_back(cached.EventName);
  }
  return ids;
}

nlohmann::json PlayRecorder::ValuesOf(const std::string& id, const std::string& name) {
  // The name must be the whole id or be followed by a colon, so "Unlock_Dam2:1" does not match
  // "Unlock_Dam". An id without values gives an empty array, which differs from the null of a
  // mismatch.
  if (id != name && id.rfind(name + ":", 0) != 0) return nullptr;
  nlohmann::json values = nlohmann::json::array();
  // `at` stands on the colon before each value. For "Unlock_Dam:3:2" it goes 10, 12, 14, yielding
  // "3" and "2"; the min turns a missing next colon into the end of the text.
  for (std::size_t at = name.size(); at < id.size();) {
    const std::size_t end = std::min(id.find(':', at + 1), id.size());
    const std::string part = id.substr(at + 1, end - at - 1);
    // Parsing without exceptions: a part that is no number, even valid JSON such as true, is kept
    // as text.
    nlohmann::json number = nlohmann::json::parse(part, nullptr, false);
    values.push_back(number.is_number() ? number : nlohmann::json(part));
    at = end;
  }
  return values;
}

std::vector<std::string> PlayRecorder::DesignEventIds() const { return ReportedDesignIds(sdkEvents_); }

std::vector<nlohmann::json> PlayRecorder::EventsNamed(const std::string& name) const {
  std::vector<nlohmann::json> found;
  for (const std::string& id : DesignEventIds()) {
    nlohmann::json values = ValuesOf(id, name);
    if (!values.is_null()) found.push_back(std::move(values));
  }
  return found;
}

// Ids still held by the analytics hub are not touched, so DesignEventIds can return them again
// after a clear.
void PlayRecorder::Clear() {
  sounds_.clear();
  sdkEvents_.clear();
  engine::Device::haptics.clear();
}

}  // namespace rw::test
