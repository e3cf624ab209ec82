// The people spawner: the money carriers and the build-site workers of the current world.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

class BuildItemInfo;
class CutPeopleProxy;
class MoneyPeopleProxy;
class PhotoManProxy;

// Finds the people roots of the current world's scene at every restart, so one manager serves
// every world. While a world that is no lock world has open floors, a money carrier sets out every
// 3 to 7 s, to the open floors in turn. One worker stands for each hired build worker of the current world
// while a floor waits for construction; the workers are recycled when that floor opens and when the world's
// people are cleared.
class PeopleMgr : public Singleton<PeopleMgr> {
 public:
  // How long a worker that found nothing free to fetch waits at its wait point before it looks again.
  static constexpr float kResourceRetrySeconds = 1;
  // The delay after play starts or a world's scene is ready before its workers come.
  static constexpr float kCreateDelaySeconds = 0.1f;
  // Bounds of the interval between two money carriers, in seconds.
  static constexpr float DURATION_MIN = 3;
  static constexpr float DURATION_MAX = 7;

  void Init();
  // Unregisters the handlers; a creation still pending is dropped.
  void Clear();
  // Sends a money carrier out when its interval is over, and workers that wait for a free resource
  // out again, once a kResourceRetrySeconds.
  void Update();

  // Seconds between two photo tourists.
  static constexpr float kPhotoPeopleDuration = 5;

  bool canCreateDamPeople = false;
  float damPeopleTimer = 0;
  float damPeopleDuration = DURATION_MIN;
  int curLineIndex = 0;
  int maxLineIndex = -1;
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> damPeopleRoot;
  engine::Ref<engine::Transform> moveRoot;
  engine::Ref<engine::Transform> backRoot;
  std::vector<engine::Ref<MoneyPeopleProxy>> damPeopleList;
  engine::Ref<engine::Transform> cutPeopleRoot;
  std::vector<engine::Ref<CutPeopleProxy>> cutPeopleList;
  bool canCreatePhotoPeople = false;
  float photoPeopleTimer = 0;
  float photoPeopleDuration = kPhotoPeopleDuration;
  engine::Ref<engine::Transform> photoPeopleRoot;
  engine::Ref<engine::Transform> enterRoot;
  engine::Ref<engine::Transform> exitRoot;
  // Tourists on their visit; one that has left on its own is dropped at the next spawn.
  std::vector<engine::Ref<PhotoManProxy>> photoManList;
  // The screen has darkened over the world being left: nobody is sent into it until the next
  // scene is ready, whatever asks for it meanwhile.
  bool leavingScene = false;
  engine::RoutineHandle delayCreatePoeple;

 private:
  void InitMsg();
  void ClearMsg();
  // The roots of the scene shown now: a floor may be bought in a new world's scene before the
  // restart that follows it.
  void SetGO();
  void CreateCutPeople();
  // One worker for the record, at the floor waiting for construction or, while none waits, at the
  // area of the next floor to buy; a record that has its worker already keeps it.
  void CreateOne(BuildItemInfo* info);
  void RecycleCutPeople();
  // Carriers walk while the world is no lock world and has an open floor.
  void RefreshCreateFlags();
  void CreateDamPeople();
  void RecycleDamPeople();
  // A tourist of a lock world's tower, at the tower's entrance, on a free viewing place.
  void CreatePhotoPeople();
  void RecyclePhotoPeople();
  void Restart();
  engine::Routine DelayCreatePeople();

  void OnUnlockDam(const MsgArgs& args);
  void OnStartBattle(const MsgArgs& args);
  void OnRecycleAllPeople(const MsgArgs& args);
  // [MoneyPeopleProxy the carrier]
  void OnRecycleMoneyPeople(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  void OnCreateCutPeople(const MsgArgs& args);
  void OnCEOUpgrade(const MsgArgs& args);
  void OnCheckIdleCutPeople(const MsgArgs& args);
  void OnUnlockWorker(const MsgArgs& args);
  // [bool]: the tower has a free viewing place again, or its last one was taken.
  void OnCheckCreatePhotoPeople(const MsgArgs& args);
  void OnUnlockPort(const MsgArgs& args);

  float retryTimer = 0;
};

}  // namespace rw
