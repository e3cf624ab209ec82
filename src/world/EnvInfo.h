#pragma once

#include <string>

#include "framework/SavedField.h"
#include "world/CallbackList.h"
#include "world/UnlockState.h"

namespace rw {

// The scenery animals of one world: the red dolphin and the lake monster, each locked, then offered
// for a rewarded ad, then unlocked. The states are saved on every change; while an animal is
// offered, its offer is shown for `animalWait` seconds and hidden for `animalCD` seconds in turn,
// a cycle that starts afresh (shown) at every game start.
class EnvInfo {
 public:
  static constexpr const char* DOLPHIN_STATE = "DOLPHIN_STATE";
  static constexpr const char* MONSTER_STATE = "MONSTER_STATE";

  explicit EnvInfo(int worldIndex);
  EnvInfo(const EnvInfo&) = delete;
  EnvInfo& operator=(const EnvInfo&) = delete;

  // The per-frame step of the current world.
  void Update();
  void SetDolphinToWait();
  void SetMonsterToWait();
  void SetUnlockDolphin();
  void SetUnlockMonster();
  void ResetAll();
  void Clear() {}

  UnlockState DolphinState() const { return m_dolphinState; }
  void SetDolphinState(UnlockState value) { m_dolphinState.Set(value); }
  UnlockState MonsterState() const { return m_monsterState; }
  void SetMonsterState(UnlockState value) { m_monsterState.Set(value); }

  const int worldIndex;
  bool isEnableDolphin = true;
  bool isEnableMonster = true;
  float dolphinTimer = 0;
  float monsterTimer = 0;
  float animalWait = 180;
  float animalCD = 300;

  CallbackList<> createDolphin;
  CallbackList<> monsterToWait;
  CallbackList<> unlockDolphin;
  CallbackList<> unlockMonster;
  CallbackList<bool> enableDolphin;
  CallbackList<bool> enableMonster;

 private:
  // "Env_{world id}_{field}".
  std::string Key(const char* field) const;
  // One animal's offer cycle while it waits to be unlocked.
  void CycleOffer(UnlockState state, float& timer, bool& shown, const CallbackList<bool>& notify,
                  float dt) const;

  SavedField<UnlockState> m_dolphinState;
  SavedField<UnlockState> m_monsterState;
};

}  // namespace rw
