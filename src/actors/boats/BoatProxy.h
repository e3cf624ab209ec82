// The fishing boat of one pier dock: it sails out, fishes, sails back, unloads and pays the port.
#pragma once

#include "actors/boats/BoatState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace rw {

// The boat's events are tokens of the class, shared by every boat and told apart by address.
struct BoatToken {};

// The child "Fishing boat" of a dock. StartMove sends it on its first trip: to a fishing point on the
// water, 5 s of fishing while boxes pile up on deck, back to its berth, the boxes flown one by one to
// the dock's board, then one port gain, and again. Clear stops it at its dock pose with an empty
// deck. A trip whose point the scene lacks, or that the water does not reach, is logged and ends the
// same way: the boat waits at its dock until it is started again.
class BoatProxy : public engine::Behaviour {
 public:
  using Event = const BoatToken*;
  using Machine = engine::fsm::StateMachine<BoatState, Event>;
  using TripMachine = engine::fsm::StateMachine<FishingState, Event>;
  static const BoatToken intiFinishAction;
  static const BoatToken fishingFinishAction;
  static const BoatToken fishingNextAction;

  static constexpr float FISHING_SECONDS = 5;
  static constexpr float SUBMIT_PERIOD = 0.1f;
  // Boxes on the board and in the air past which a landing box goes back to the pool.
  static constexpr int BOARD_KEEP_LIMIT = 53;

  void Awake() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

  void StartMove(int index);
  void Clear();
  void CreateBox();
  void FlyBox();

  BoatState State() const { return fsm.ActiveStateId(); }
  FishingState TripState() const { return fsmFishing->ActiveStateId(); }
  int BoxCount() const { return boxRoot ? boxRoot->childCount() : 0; }

  int boatIndex = 0;
  engine::Vector3 targetPos{};
  float arriveDis = 0.2f;
  int maxCount = 12;
  engine::Vector3 defaultPos{};
  engine::Vector3 defaultEuler{};
  engine::NavMeshAgent* ai = nullptr;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> fishingUI;
  engine::Ref<engine::Image> imgFill;
  engine::Ref<engine::Transform> boxRoot;
  engine::Ref<engine::Transform> digFX;
  Machine fsm;
  TripMachine* fsmFishing = nullptr;

 private:
  void BuildTrip();
  void ShowWork(bool shown);
  // Where the trip goes next, or nothing (noted as the trip's failure) when the scene lacks it.
  void TakeTarget(bool isFishing);
  // A trip that cannot go on is logged and ends with the boat back at its dock.
  void EndFailedTrip();

  const char* failure = nullptr;
};

}  // namespace rw
