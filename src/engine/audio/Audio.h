#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend every audio source plays through: the silent one unless asked otherwise. Switch
// backends before anything plays; voices of the old backend are not carried over.
class Audio {
 public:
  static AudioBackend& backend();
  // Null restores the silent backend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Plays through SDL2_mixer from now on; false, with a warning, when this build has no mixer or
  // no audio device opens, and the silent backend stays.
  static bool UseMixerBackend();
};

}  // namespace engine
