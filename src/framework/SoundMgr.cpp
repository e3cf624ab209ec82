/*
 * Drives three audio sources, for music, looping water and one-shot sounds. Init has to run first,
 * since it makes the sources that the other methods use without a null check, and only then
 * registers the message handlers. The volumes in force, offsetBGMVolume and offsetSoundVolume, are
 * set by the two settings methods and read by later playback. The water volume is moved by tweens,
 * so code that sets it directly or stops the water has to reckon with a fade still running.
 */
#include "framework/SoundMgr.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/FrameworkHooks.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"

namespace rw {

void SoundMgr::Init() {
  bgSource = MakeSource("bgm", true);
  waterSource = MakeSource("water", true);
  soundSource = MakeSource("soundGo", false);
  offsetBGMVolume = musicValue;
  offsetSoundVolume = soundValue;
  InitMsg();
}

engine::AudioSource* SoundMgr::MakeSource(const char* name, bool loop) {
  engine::GameObject* child = engine::GameObject::Create(name, transform());
  auto* source = child->AddComponent<engine::AudioSource>();
  source->SetLoop(loop);
  return source;
}

void SoundMgr::InitMsg() {
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&SoundMgr::OnStartBattle>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&SoundMgr::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::RefreshWorld, BroadcastCallBack::Of<&SoundMgr::OnRefreshWorld>(this));
}

bool SoundMgr::MusicOn() { return SettingsMgr::Instance().OpenMusic(); }

engine::TweenPtr SoundMgr::Fade(engine::AudioSource* source, float volume, float duration) {
  // The tween is targeted at its source so that KillAll on that source can end it. The lambdas
  // hold the bare pointer, so the source has to outlive the tween.
  return engine::Tweens::To([source] { return source->volume(); },
                            [source](float value) { source->SetVolume(value); }, volume, duration)
      ->SetTarget(static_cast<const engine::Object*>(source));
}

void SoundMgr::WaterSwell() {
  // An earlier swell is ended first, or two fades would pull the volume in different directions.
  // The slow fall starts from the completion of the quick rise.
  engine::Tweens::KillAll(waterSource);
  Fade(waterSource, offsetBGMVolume, 0.2f)->OnComplete([this] { Fade(waterSource, minWaterVolum, 10.0f); });
}

void SoundMgr::PlayMusic(const std::string& _name) {
  const float startVolume = MusicOn() ? musicValue : 0.0f;
  if (auto clip = LocalAssetMgr::Instance().Load_Music(_name)) {
    bgSource->SetClip(std::move(clip));
    bgSource->SetVolume(startVolume);
    bgSource->Play();
    Fade(bgSource, offsetBGMVolume, 0.2f);
  }
  if (auto water = LocalAssetMgr::Instance().Load_Music("env")) {
    waterSource->SetClip(std::move(water));
    waterSource->SetVolume(startVolume);
    waterSource->Play();
    engine::Tweens::KillAll(waterSource);
    if (MusicOn()) WaterSwell();
  }
}

void SoundMgr::PlaySound(const std::string& _name, float _pitch, SoundVolumType volumType) {
  const float now = engine::Time::time;
  auto played = playRecord.find(_name);
  // With playCD at 0.1, a name played at 5.00 s is dropped at 5.05 s and accepted at 5.20 s. A
  // dropped call leaves the recorded time alone, so rapid repeats can't hold the sound off for
  // good.
  if (played != playRecord.end() && now - played->second < playCD) return;
  playRecord[_name] = now;
  // With sound off the volume stays as it was, so a source silenced by SetSoundVo remains silent
  // for Small and Mid too.
  if (SettingsMgr::Instance().OpenSound()) {
    switch (volumType) {
      case SoundVolumType::Small:
        soundSource->SetVolume(0.2f);
        break;
      case SoundVolumType::Mid:
        soundSource->SetVolume(0.4f);
        break;
      case SoundVolumType::Loud:
        soundSource->SetVolume(offsetSoundVolume);
        break;
    }
  }
  if (auto clip = LocalAssetMgr::Instance().Load_Music(_name)) {
    soundSource->SetPitch(_pitch);
    soundSource->PlayOneShot(std::move(clip));
  }
}

void SoundMgr::SetSoundVo(bool close) {
  offsetSoundVolume = close ? 0.0f : soundValue;
  soundSource->SetVolume(offsetSoundVolume);
}

void SoundMgr::SetMusicVol(bool close) {
  offsetBGMVolume = close ? 0.0f : musicValue;
  // A music fade still running from PlayMusic would otherwise carry the music back up after it
  // was switched off.
  engine::Tweens::KillAll(bgSource);
  bgSource->SetVolume(offsetBGMVolume);
  engine::Tweens::KillAll(waterSource);
  waterSource->SetVolume(close ? 0.0f : musicValue);
  if (!close) WaterSwell();
}

void SoundMgr::OnStartBattle(const MsgArgs& /*args*/) {
  PlayMusic("background");
  // This has to follow PlayMusic, which starts the water itself.
  if (FrameworkHooks::Instance().unlockDamCount() <= 0) waterSource->Stop();
}

void SoundMgr::OnUnlockDam(const MsgArgs& /*args*/) {
  if (!MusicOn()) return;
  if (!waterSource->isPlaying()) waterSource->Play();
  WaterSwell();
}

void SoundMgr::OnRefreshWorld(const MsgArgs& /*args*/) {
  if (!MusicOn()) return;
  if (FrameworkHooks::Instance().unlockDamCount() <= 0) {
    engine::Tweens::KillAll(waterSource);
    waterSource->Stop();
    return;
  }
  waterSource->Play();
  WaterSwell();
}

}  // namespace rw
