#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"

namespace rw::test {

// Records, while it lives, what a player would hear and feel and what the game reports to the
// services: every sound started, every haptic preset played and every analytics event.
class PlayRecorder {
 public:
  PlayRecorder();
  ~PlayRecorder();
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  const std::vector<engine::AudioPlay>& sounds() const { return sounds_; }
  // The plays of the clip of that name, in order.
  std::vector<engine::AudioPlay> SoundsOf(const std::string& clip) const;
  // Haptic presets, in the order they played.
  const std::vector<int>& haptics() const;
  const std::vector<nlohmann::json>& sdkEvents() const { return sdkEvents_; }
  // The design-event ids the game reported, in order: those the game-analytics service received,
  // then those the analytics hub still holds until that service starts.
  std::vector<std::string> DesignEventIds() const;
  // The values of every custom event of that name ("Unlock_Dam"), in order, read back from the
  // ids the game-analytics service received ("Unlock_Dam:3:2" gives [3, 2]).
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const;
  void Clear();

  // Every design-event id reported so far, sent or still held by the analytics hub, in order.
  static std::vector<std::string> ReportedDesignIds(const std::vector<nlohmann::json>& events);
  // The values a design-event id carries after `name` ("Unlock_Dam:3:2" gives [3, 2]); null when
  // the id is not one of that name.
  static nlohmann::json ValuesOf(const std::string& id, const std::string& name);

 private:
  std::vector<engine::AudioPlay> sounds_;
  std::vector<nlohmann::json> sdkEvents_;
};

}  // namespace rw::test
