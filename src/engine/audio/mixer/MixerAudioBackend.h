#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer: each voice on a mixer channel, each clip's file decoded once. The
// mixer has no pitch control, so voices play at their recorded speed.
class MixerAudioBackend : public AudioBackend {
 public:
  // The backend on the default audio device; null, with a warning, when none opens.
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  int Start(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  // The channel still playing that voice, or -1 when the channel has moved on to another voice.
  int ChannelOf(int voice) const;

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> voiceOfChannel_;
  std::map<int, int> channelOfVoice_;
  int nextVoice_ = 1;
};

}  // namespace engine
