#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#ifdef RW_WITH_AUDIO
#include "engine/audio/mixer/MixerAudioBackend.h"
#endif

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  return backend;
}

}  // namespace

AudioBackend& Audio::backend() { return *Current(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  Current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

bool Audio::UseMixerBackend() {
#ifdef RW_WITH_AUDIO
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
  if (!mixer) return false;
  SetBackend(std::move(mixer));
  return true;
#else
  Log::Warning("Audio: this build has no SDL2_mixer; sound stays silent");
  return false;
#endif
}

}  // namespace engine
