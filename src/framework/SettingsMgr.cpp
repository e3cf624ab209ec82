#include "framework/SettingsMgr.h"

#include "engine/device/Device.h"
#include "framework/LocalSave.h"
#include "framework/SoundMgr.h"

namespace rw {

SettingsMgr::SettingsMgr() : SOUND_KEY("OpenSound"), MUSIC_KEY("OpenMusic"), VIBRATE_KEY("OpenVibrate") {}

void SettingsMgr::Init() {
  m_openSound = LocalSave::GetBool(SOUND_KEY, true);
  m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
  m_openVibrate = LocalSave::GetBool(VIBRATE_KEY, true);
  SoundMgr::Instance().SetMusicVol(!m_openMusic);
  SoundMgr::Instance().SetSoundVo(!m_openSound);
}

void SettingsMgr::SetOpenSound(bool value) {
  m_openSound = value;
  LocalSave::SetBool(SOUND_KEY, value);
  SoundMgr::Instance().SetSoundVo(!value);
}

void SettingsMgr::SetOpenMusic(bool value) {
  m_openMusic = value;
  LocalSave::SetBool(MUSIC_KEY, value);
  SoundMgr::Instance().SetMusicVol(!value);
}

void SettingsMgr::SetOpenVibrate(bool value) {
  m_openVibrate = value;
  LocalSave::SetBool(VIBRATE_KEY, value);
}

void SettingsMgr::Vibrate(int type) const {
  if (m_openVibrate) engine::Device::PlayHaptic(type);
}

}  // namespace rw
