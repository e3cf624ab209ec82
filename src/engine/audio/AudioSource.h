#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;

// Plays clips from its object: one main clip (Play, Pause, Stop; looping or not) and any number of
// overlapping one-shots. Playback runs on unscaled time, so it goes on at the real pace whatever
// the game's time scale: a clip that does not loop stops once its length (divided by the pitch)
// has passed. isPlaying and time are about the main clip. Disabling the source stops everything.
// Templates give "clip" as a resource path ("Sound/env"), "loop", "volume", "pitch" and "mute".
// Paused or silent, it sleeps out of the frame turns until it plays or goes on.
class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops the one playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Kept within 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Kept within 0..3; 0 holds the sound still.
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the main clip.
  float time() const { return time_; }

  // Starts the main clip from its beginning (restarting it when it plays).
  void Play();
  void Stop();
  // Holds the main clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever plays, at the source's volume times `volumeScale`.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  void Update() override;
  void OnDisable() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  struct OneShot {
    int voice;
    float scale;
    float remaining;  // seconds of the clip still to play
    int64_t startFrame;
  };

  float Loudness(float scale) const;
  void Record(const AudioClip& played, float scale, bool oneShot) const;
  void ApplyVolume();
  void StopOneShots();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int voice_ = 0;
  int64_t startFrame_ = -1;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
