#pragma once

#include <deque>
#include <functional>
#include <string>

namespace engine {

// One start of a sound, as an audio source made it.
struct AudioPlay {
  std::string clip;    // the clip's name
  std::string source;  // the name of the source's object
  float volume = 0;    // what it plays at: the source's volume (times the one-shot scale), 0 when muted
  float pitch = 1;
  bool oneShot = false;
  bool loop = false;
  float time = 0;  // Time::unscaledTime when it started
};

// Every sound started, whatever the backend, so tests and the harness read what played. It keeps
// the latest kCapacity plays.
class AudioLog {
 public:
  static constexpr std::size_t kCapacity = 4096;

  static const std::deque<AudioPlay>& Plays();
  static void Record(AudioPlay play);
  static void Clear();
  // Hears every later play as it is recorded, beyond the capacity too; null stops it.
  static void SetListener(std::function<void(const AudioPlay&)> listener);
};

}  // namespace engine
