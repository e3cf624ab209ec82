#include "harness/PlayRecorder.h"

#include "engine/device/Device.h"
#include "engine/services/EventLog.h"

namespace rw::test {

PlayRecorder::PlayRecorder() {
  engine::Device::haptics.clear();
  engine::AudioLog::SetListener([this](const engine::AudioPlay& play) { sounds_.push_back(play); });
  engine::EventLog::SetListener([this](const nlohmann::json& event) { sdkEvents_.push_back(event); });
}

PlayRecorder::~PlayRecorder() {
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

std::vector<nlohmann::json> PlayRecorder::EventsNamed(const std::string& name) const {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& event : sdkEvents_) {
    if (event.value("call", "") == "TrackCustomEvent" && event.value("name", "") == name) {
      found.push_back(event["values"]);
    }
  }
  return found;
}

void PlayRecorder::Clear() {
  sounds_.clear();
  sdkEvents_.clear();
  engine::Device::haptics.clear();
}

}  // namespace rw::test
