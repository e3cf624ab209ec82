#pragma once

#include "framework/Singleton.h"

namespace rw {

// The player's three switches, sound, music and vibration: saved at once when changed, the first
// two applied to SoundMgr, the third gating every vibration.
class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  // The haptic preset of the short, light vibration the game asks for.
  static constexpr int kLightImpact = 4;

  SettingsMgr();

  // Reads the switches and applies the music and sound ones to SoundMgr, whose sources must exist.
  void Init();
  void Clear() {}

  bool OpenSound() const { return m_openSound; }
  void SetOpenSound(bool value);
  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool value);
  bool OpenVibrate() const { return m_openVibrate; }
  void SetOpenVibrate(bool value);

  // Plays the haptic preset `type` when vibration is on.
  void Vibrate(int type) const;

 private:
  const char* SOUND_KEY;
  const char* MUSIC_KEY;
  const char* VIBRATE_KEY;
  bool m_openSound = true;
  bool m_openMusic = true;
  bool m_openVibrate = true;
};

}  // namespace rw
