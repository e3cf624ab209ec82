#pragma once

#include "framework/SavedField.h"
#include "framework/Singleton.h"

namespace rw {

// The player's three switches, sound, music and vibration: saved at once when changed, the first
// two applied to SoundMgr, the third gating every vibration.
class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  // The haptic preset of the short, light vibration the game asks for.
  static constexpr int kLightImpact = 4;

  // Reads the switches and applies the music and sound ones to SoundMgr, whose sources must exist.
  void Init();
  void Clear() {}

  bool OpenSound() const { return m_openSound; }
  void SetOpenSound(bool value) { m_openSound.Set(value); }
  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool value) { m_openMusic.Set(value); }
  bool OpenVibrate() const { return m_openVibrate; }
  void SetOpenVibrate(bool value) { m_openVibrate.Set(value); }

  // Plays the haptic preset `type` when vibration is on.
  void Vibrate(int type) const;

 private:
  void ApplySound() const;
  void ApplyMusic() const;

  const char* SOUND_KEY = "OpenSound";
  const char* MUSIC_KEY = "OpenMusic";
  const char* VIBRATE_KEY = "OpenVibrate";
  SavedField<bool> m_openSound{SOUND_KEY, true, [this] { ApplySound(); }};
  SavedField<bool> m_openMusic{MUSIC_KEY, true, [this] { ApplyMusic(); }};
  SavedField<bool> m_openVibrate{VIBRATE_KEY, true};
};

}  // namespace rw
