// A build-site worker: fetches wood, sand and stone from its floor's shore area and hands them to
// the floor under construction, one piece at a time.
#pragma once

#include <array>

#include "actors/states/FSMTrigger.h"
#include "actors/states/TimerState.h"
#include "actors/workers/BuildFetcher.h"
#include "actors/workers/CutPeopleState.h"
#include "engine/scene/Object.h"
#include "engine/scene/Shape.h"
#include "engine/scene/Transform.h"
#include "world/BuildItemType.h"

namespace rw {

class AnimEventMgr;
class BuildItemInfo;

// On the pooled template "CutMan" (folder "People"). It builds its machine when its object is
// created and starts work on SetData. Wood and stone are reserved one piece per trip to a resource,
// sand a load at a time; every piece that lands on the floor sends AddBuildCount with its kind.
// What it has reserved and not yet delivered it gives back when it is recycled, and the pieces
// still in the air are cancelled with it.
class CutPeopleProxy : public BuildFetcher {
 public:
  // The outline width of body and hat, on their shared material, in Normal worlds and elsewhere.
  static constexpr float kNormalOutline = 0.1f;
  static constexpr float kOtherOutline = 0.05f;

  engine::Ref<AnimEventMgr> animEvent;
  engine::Ref<engine::GameObject> axeGO;
  engine::Ref<engine::GameObject> pickAxeGO;
  engine::Ref<engine::Transform> hitPoint;
  engine::Ref<engine::Shape> bodyMesh;
  engine::Ref<engine::Shape> hatMesh;
  BuildItemInfo* info = nullptr;
  // The last target choice found no free resource of the needed kind: the worker waits at its wait
  // point until its manager sends it out again.
  bool waitsForResource = false;

  CutPeopleProxy();

  void Awake() override;
  void Update() override;

  void SetData(int areaIndex, BuildItemInfo* info);
  void RefreshData();
  // Back to the pool: carried and flying pieces cancelled, reservations given back, the machine
  // reset to None without the active state's exit.
  void Recycle();
  void CheckIdleCutPeople();
  // Animation hooks of the cut and dig clips.
  void CutOnce();
  void HammerHit();

 private:
  void BuildMachine();
  void ChooseTarget() override;
  void SubmitOnce() override;
  void Reserve(int count) override;
  engine::Transform* TakeSandPoint() const override;
  // A handed-over piece has landed on the floor.
  void Deliver(BuildItemType type);
  // Nothing free of the needed kind: back to the wait point, and out again when sent.
  void WaitForResource();
  void SetAnimBool(const char* name, bool value);

  // Pieces reserved by this worker and not yet delivered, by kind.
  std::array<int, 3> reserved_{};
  TimerState<CutPeopleState, FSMTrigger>* submitState_ = nullptr;
};

}  // namespace rw
