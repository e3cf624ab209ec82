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
  // The values of every custom event of that name ("Unlock_Dam"), in order.
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const;
  void Clear();

 private:
  std::vector<engine::AudioPlay> sounds_;
  std::vector<nlohmann::json> sdkEvents_;
};

}  // namespace rw::test
