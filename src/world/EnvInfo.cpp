/*
 * Keeps the saved unlock states of a world's dolphin and monster and times how long their offers
 * stay visible. Update switches each offer between shown and hidden while its animal waits to be
 * unlocked, and tells the view through callbacks. The setters move an animal from one state to the
 * next and announce it.
 */
#include "world/EnvInfo.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace rw {

EnvInfo::EnvInfo(int worldIndex_)
    : worldIndex(worldIndex_),
      m_dolphinState(Key(DOLPHIN_STATE), UnlockState::Lock),
      m_monsterState(Key(MONSTER_STATE), UnlockState::Lock) {
  m_dolphinState.Load();
  m_monsterState.Load();
}

std::string EnvInfo::Key(const char* field) const { return engine::Format("Env_{0}_{1}", worldIndex, field); }

void EnvInfo::Update() {
  // A zero or negative duration stops both cycles.
  if (animalWait <= 0 || animalCD <= 0) return;
  const float dt = engine::Time::deltaTime;
  CycleOffer(m_dolphinState, dolphinTimer, isEnableDolphin, enableDolphin, dt);
  CycleOffer(m_monsterState, monsterTimer, isEnableMonster, enableMonster, dt);
}

void EnvInfo::CycleOffer(UnlockState state, float& timer, bool& shown, const CallbackList<bool>& notify,
                         float dt) const {
  if (state != UnlockState::WaitUnlock) return;
  timer += dt;
  // With the default values an offer hides after 180 s, returns after another 300 s, and so on.
  // The timer restarts at each switch.
  if (shown && timer >= animalWait) {
    timer = 0;
    shown = false;
    notify(false);
  } else if (!shown && timer >= animalCD) {
    timer = 0;
    shown = true;
    notify(true);
  }
}

void EnvInfo::SetDolphinToWait() {
  SetDolphinState(UnlockState::WaitUnlock);
  // State and flag are set before the callback because the view reads both while it creates the
  // dolphin.
  isEnableDolphin = true;
  createDolphin();
}

void EnvInfo::SetMonsterToWait() {
  SetMonsterState(UnlockState::WaitUnlock);
  isEnableMonster = true;
  monsterToWait();
}

void EnvInfo::SetUnlockDolphin() {
  SetDolphinState(UnlockState::Unlock);
  unlockDolphin();
  // CycleOffer no longer touches the flag once the state is Unlock, so it is left at true for a
  // view that is bound later.
  isEnableDolphin = true;
  dolphinTimer = 0;
}

void EnvInfo::SetUnlockMonster() {
  SetMonsterState(UnlockState::Unlock);
  unlockMonster();
  isEnableMonster = true;
  monsterTimer = 0;
}

void EnvInfo::ResetAll() {
  SetDolphinState(UnlockState::Lock);
  SetMonsterState(UnlockState::Lock);
}

}  // namespace rw
