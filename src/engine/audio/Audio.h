#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend every audio source plays through: the silent one unless asked otherwise (the window
// program plays through MixerAudioBackend). Switch backends before anything plays; voices of the
// old backend are not carried over.
class Audio {
 public:
  static AudioBackend& backend();
  // Null restores the silent backend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
