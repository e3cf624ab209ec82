/*
 * Loads the stored switches, then applies music and sound explicitly, because loading does not
 * notify; later changes arrive through the fields' notifications.
 */
#include "framework/SettingsMgr.h"

#include "engine/device/Device.h"
#include "framework/SoundMgr.h"

namespace rw {

void SettingsMgr::Init() {
  m_openSound.Load();
  m_openMusic.Load();
  m_openVibrate.Load();
  ApplyMusic();
  ApplySound();
}

// The switch is passed inverted: on gives false.
void SettingsMgr::ApplySound() const { SoundMgr::Instance().SetSoundVo(!m_openSound); }
void SettingsMgr::ApplyMusic() const { SoundMgr::Instance().SetMusicVol(!m_openMusic); }

void SettingsMgr::Vibrate(int type) const {
  if (m_openVibrate) engine::Device::PlayHaptic(type);
}

}  // namespace rw
