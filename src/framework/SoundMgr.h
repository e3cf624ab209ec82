#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SingletonMonoBehavior.h"
#include "framework/SoundVolumType.h"

namespace rw {

// Plays the background music, the looping water ambience with its swell, and one-shot sounds by
// name, each name at most once per 0.1 s. Lives on the start-up object; the settings switch its
// music and sound volumes.
class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
 public:
  float musicValue = 0.6f;
  float soundValue = 0.75f;
  float minWaterVolum = 0.15f;
  float playCD = 0.1f;

  // Makes the sources on the children "bgm", "water" and "soundGo" and registers the handlers.
  void Init();
  void InitMsg();

  // Starts the music clip `_name` and the water ambience, fading in.
  void PlayMusic(const std::string& _name);
  void PlaySound(const std::string& _name, float _pitch, SoundVolumType volumType);
  // `close` true switches the music and the water off, false back on.
  void SetMusicVol(bool close);
  // `close` true silences the one-shots, false restores their volume.
  void SetSoundVo(bool close);

  engine::AudioSource* bgSource = nullptr;
  engine::AudioSource* waterSource = nullptr;
  engine::AudioSource* soundSource = nullptr;
  float offsetBGMVolume = 0;
  float offsetSoundVolume = 0;

 private:
  engine::AudioSource* MakeSource(const char* name, bool loop);
  // Fades the source's volume to `volume` over `duration` seconds of game time.
  static engine::TweenPtr Fade(engine::AudioSource* source, float volume, float duration);
  // The water rises to the music volume in 0.2 s, then settles at its minimum over 10 s.
  void WaterSwell();
  static bool MusicOn();
  void OnStartBattle(const MsgArgs& args);
  void OnUnlockDam(const MsgArgs& args);
  void OnRefreshWorld(const MsgArgs& args);

  std::map<std::string, float> playRecord;
};

}  // namespace rw
