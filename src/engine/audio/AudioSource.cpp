/*
 * Keeps the playback state of a source itself and uses the backend just to make the sound. Play
 * and PlayOneShot start voices, log them and wake Update, which counts time and decides when a
 * clip has ended. The source therefore behaves alike with a silent backend or a voice that failed
 * to start. Update puts the source to sleep when it is paused or has nothing left to count, so
 * whatever starts or resumes sound must call SetUpdating(true).
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace engine {
namespace {

// std::clamp would let NaN through, hence the fallback, which for the setters is the value already
// held.
float Clamped(float value, float lo, float hi, float fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0, 1, volume_);
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) { pitch_ = Clamped(pitch, 0, 3, pitch_); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

float AudioSource::Loudness(float scale) const {
  // The product is clamped too: volume 0.5 with a scale of 3 plays at 1.
  return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
  AudioBackend& backend = Audio::backend();
  if (voice_ != 0) backend.SetVolume(voice_, Loudness(1));
  // One-shots keep their own scale so that a volume or mute change can be worked out afresh for
  // them.
  for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, Loudness(shot.scale));
}

void AudioSource::Record(const AudioClip& played, float scale, bool oneShot) const {
  // One-shots are logged as not looping, whatever loop_ says, since they start without looping.
  AudioLog::Record(
      {played.name(), name(), Loudness(scale), pitch_, oneShot, !oneShot && loop_, Time::unscaledTime});
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + name() + ": cannot play while disabled");
    return;
  }
  if (!clip_) return;
  // The old voice must stop before its id is overwritten, or nothing could reach it any more.
  if (voice_ != 0) Audio::backend().Stop(voice_);
  playing_ = true;
  paused_ = false;
  time_ = 0;
  startFrame_ = Time::frameCount;
  // The id may be 0 when the backend cannot play the clip; time still runs and the clip ends as
  // usual.
  voice_ = Audio::backend().Start(*clip_, Loudness(1), pitch_, loop_);
  Record(*clip_, 1, false);
  SetUpdating(true);
}

void AudioSource::Stop() {
  if (voice_ != 0) Audio::backend().Stop(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
  time_ = 0;
  StopOneShots();
}

void AudioSource::StopOneShots() {
  for (const OneShot& shot : oneShots_) Audio::backend().Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  // With nothing sounding, paused_ stays false.
  if (!playing_ && oneShots_.empty()) return;
  paused_ = true;
  if (voice_ != 0) Audio::backend().SetPaused(voice_, true);
  for (const OneShot& shot : oneShots_) Audio::backend().SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (voice_ != 0) Audio::backend().SetPaused(voice_, false);
  for (const OneShot& shot : oneShots_) Audio::backend().SetPaused(shot.voice, false);
  // Update went to sleep during the pause and has to be woken to count on.
  SetUpdating(true);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on " + name() + ": PlayOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + name() + ": cannot play while disabled");
    return;
  }
  // A NaN scale counts as 1 and a negative one as 0. Scales above 1 are kept, as they can make up
  // for a low source volume.
  float scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
  int voice = Audio::backend().Start(*clip, Loudness(scale), pitch_, false);
  oneShots_.push_back({voice, scale, clip->length(), Time::frameCount});
  Record(*clip, scale, true);
  SetUpdating(true);
}

void AudioSource::Update() {
  if (paused_) {
    // Held where it is: nothing to count until it goes on.
    SetUpdating(false);
    return;
  }
  // Pitch scales the count: at pitch 2 a clip of 3 s ends after 1.5 s, and at 0 it does not
  // advance.
  float step = Time::unscaledDeltaTime * pitch_;
  // A sound started during this frame counts its time from the next one.
  if (playing_ && startFrame_ != Time::frameCount) {
    time_ += step;
    float length = clip_->length();
    if (time_ >= length) {
      if (loop_) {
        // The overshoot carries into the next round: 2.3 s into a 2 s clip becomes 0.3. A clip of
        // zero length skips fmod, which would give NaN.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
      } else {
        Audio::backend().Stop(voice_);
        voice_ = 0;
        playing_ = false;
        time_ = 0;
      }
    }
  }
  if (!oneShots_.empty()) {
    std::erase_if(oneShots_, [step](OneShot& shot) {
      if (shot.startFrame == Time::frameCount) return false;
      shot.remaining -= step;
      if (shot.remaining > 0) return false;
      // The predicate stops the voice before its entry is erased, while the id is still known.
      Audio::backend().Stop(shot.voice);
      return true;
    });
  }
  // Silent: nothing to count until a clip starts.
  if (!playing_ && oneShots_.empty()) SetUpdating(false);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Deserialize(const nlohmann::json& fields) {
  std::string path;
  FieldReader::String(fields, "clip", path);
  if (!path.empty()) {
    std::shared_ptr<const AudioClip> loaded = Resources::LoadAudioClip(path);
    // Thrown before any field is changed, so a bad path leaves the source as it was.
    if (!loaded) throw std::invalid_argument("no audio clip at " + path);
    SetClip(std::move(loaded));
  }
  FieldReader::Bool(fields, "loop", loop_);
  // Starting from the current values lets absent fields keep them, and the setters then apply the
  // limits.
  float volume = volume_, pitch = pitch_;
  FieldReader::Float(fields, "volume", volume);
  FieldReader::Float(fields, "pitch", pitch);
  FieldReader::Bool(fields, "mute", mute_);
  SetVolume(volume);
  SetPitch(pitch);
}

RW_REGISTER_COMPONENT(AudioSource);

}  // namespace engine
