/*
 * Builds the descriptions of sounds that sources play and backends read.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A NaN, infinite or negative length becomes 0, so length() is finite and code counting towards it
// comes to an end.
AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels,
                     std::filesystem::path file)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(lengthSeconds, 0.0f) : 0.0f),
      frequency_(frequency),
      channels_(channels),
      file_(std::move(file)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace engine
