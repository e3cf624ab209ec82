#pragma once

#include "actors/DolphinTurnType.h"
#include "actors/MonsterProxy.h"
#include "actors/RedDolphinProxy.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace rw {

class EnvInfo;

// The scenery of the current world's "Env" child: four props that appear as dam floors open, the
// red dolphin (created once it is offered) with its lane walk in front of the dam, and the lake
// monster with its world-space unlock panel "WMUnlockUI". Created once with the world scene and
// bound to each world in turn.
class EnvView {
 public:
  static constexpr int ENV_COUNT = 4;
  static constexpr float MONSTER_PANEL_SCALE = 0.0065f;
  static constexpr float ENABLE_DURATION = 0.2f;

  void SetData(engine::GameObject* itemGO, EnvInfo* info);
  // Unbinds the view; safe on an unbound one.
  void Clear();
  // Shows the props the opened floors allow; after the first build the newest one pops in.
  void RefreshEnv(bool isInit);

  // The dolphin's next waypoint on its lane walk and the turn to make there; with `isChange` the
  // walker moves on to the next lane.
  engine::Vector3 GetDolphinMoveRandomPos(DolphinTurnType& turnType, bool isChange);
  engine::Vector3 GetMonsterMoveRandomPos() const;
  // The dolphin's rewarded ad succeeded.
  void SetUnlockDolphin();

  void CreateRedDolphin();
  void MonstertToWait();
  void UnlockDolphin();
  void UnlockMonster();
  void EnableDolphin(bool shown);
  void EnableMonster(bool shown);
  void OnMonsterUnlockClick();

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  EnvInfo* Info() const { return info; }
  RedDolphinProxy* RedDolphin() const { return redDolphin.get(); }
  MonsterProxy* Monster() const { return monster.get(); }

  int dolphinMoveFlag = 0;
  bool isAddFlag = true;

 private:
  void InitEnv();
  void CreateMonster();
  // A rewarded ad for the monster of world `worldID` succeeded; the world may no longer be shown.
  static void SuccessAD(int worldID);

  engine::Ref<engine::GameObject> itemGO;
  EnvInfo* info = nullptr;
  engine::Ref<engine::Transform> envPointRoot;
  engine::Ref<engine::Transform> envRoot;
  engine::Ref<engine::Transform> dolphinMoveRoot;
  engine::Ref<engine::Transform> monsterPoint;
  engine::Ref<engine::GameObject> monsterUnlockGO;
  engine::Ref<engine::Button> btnUnlockMonster;
  int unlockListener = 0;
  engine::Ref<RedDolphinProxy> redDolphin;
  engine::Ref<MonsterProxy> monster;
};

}  // namespace rw
