/*
 * Holds the one backend shared by the program, made on first use. Setting another destroys the
 * old, so don't keep references from backend().
 */
#include "engine/audio/Audio.h"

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

}  // namespace engine
