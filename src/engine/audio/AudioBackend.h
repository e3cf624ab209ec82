#pragma once

namespace engine {

class AudioClip;

// What makes sound: voices started from clips and controlled by id. Audio sources keep their own
// time and state; a backend only plays.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts a voice and gives its id (never 0), or 0 when the clip cannot be played.
  virtual int Start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  // Ids of voices that ended or that this backend never gave are ignored.
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

// Plays nothing: headless runs and tests.
class SilentAudioBackend : public AudioBackend {
 public:
  int Start(const AudioClip&, float, float, bool) override { return nextVoice_++; }
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}

 private:
  int nextVoice_ = 1;
};

}  // namespace engine
