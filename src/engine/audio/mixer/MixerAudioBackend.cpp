/*
 * Maps the engine's voice ids onto a fixed set of SDL_mixer channels. Open sets up SDL and the
 * mixer, and the destructor undoes it in reverse. Start finds a free channel, plays the cached
 * chunk and issues a new id; the other calls look the channel up by that id. Two maps, kept in
 * step by Start, tie ids and channels together.
 */
#include "engine/audio/mixer/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Scales 0..1 to the mixer's range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
    // A failed open undoes the steps already taken, since no object exists whose destructor would.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels are halted before the chunks they play from are freed, and the chunks are freed while
  // the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
  std::string file = clip.file().string();
  // Clips made without a file have nothing to decode, so Start gives 0 for them.
  if (file.empty()) return nullptr;
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Log::Error("Audio: cannot decode " + file + ": " + Mix_GetError());
    // Failures are not cached: the next start of the clip tries the file again.
    return nullptr;
  }
  chunks_.emplace(file, chunk);
  return chunk;
}

int MixerAudioBackend::Start(const AudioClip& clip, float volume, float, bool loop) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  // Gives the first idle channel, or -1 when they are all busy; the new sound is then dropped and
  // no playing one is cut off.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return 0;
  // The volume is set before the channel starts, so the sound never begins at the old volume.
  Mix_Volume(channel, MixerVolume(volume));
  // The argument counts repeats: -1 loops without end, 0 plays once.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  int voice = nextVoice_++;
  // Forgets the channel's previous voice. If voice 3 ended on channel 0 and voice 9 takes it over,
  // a late Stop(3) must not silence voice 9.
  if (auto old = voiceOfChannel_.find(channel); old != voiceOfChannel_.end())
    channelOfVoice_.erase(old->second);
  voiceOfChannel_[channel] = voice;
  channelOfVoice_[voice] = channel;
  return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  return it == channelOfVoice_.end() ? -1 : it->second;
}

void MixerAudioBackend::Stop(int voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace engine
