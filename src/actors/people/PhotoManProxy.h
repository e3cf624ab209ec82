// The photo tourist of a lock world's observation tower.
#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

// Walks in along the points of `enterRoot`, climbs from its tower level's entrance by the middle
// point to the viewing place the spawner reserved, takes photos there with a flash every
// `photoDuration` for `viewDuration`, then pays one port gain into the tower, frees its place and
// walks out along `exitRoot` back into the pool. Every leg turns to its point in 0.2 s while it
// moves there in a straight line at `moveSpeed`. Recycled before it leaves, it pays nothing and
// keeps its place, which the tower frees when its world is left.
class PhotoManProxy : public engine::Behaviour {
 public:
  // Seconds of the turn toward the next point, and of the turn to the view at the place.
  static constexpr float TURN_SECONDS = 0.2f;
  // Height of the gain text over the tourist.
  static constexpr float GAIN_HEIGHT = 0.5f;

  void Awake() override;
  void Update() override;

  // Hands the tourist its paths, its level's three points and its place, and starts the walk in.
  // A point missing from the scene frees the place and sends the tourist back to the pool.
  void SetRoot(engine::Transform* enterRoot, engine::Transform* exitRoot, engine::Transform* outPoint,
               engine::Transform* midPoint, engine::Transform* viewPoint, int level, int index);
  // Flash off, timers stopped, back to the pool; nothing when it is there already.
  void Recycle();
  // At its place, counting the view and the flashes.
  bool canCountView() const { return countingView; }

  engine::Ref<engine::Transform> enterRoot;
  engine::Ref<engine::Transform> exitRoot;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> midPoint;
  engine::Ref<engine::Transform> viewPoint;
  int level = -1;
  int index = -1;
  int moveFlag = 0;
  float moveSpeed = 1;
  float viewDuration = 40;
  float photoDuration = 10;
  float viewTimer = 0;
  // Not reset by a recycle: the next visit's first flash may come sooner.
  float photoTimer = 0;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> photoFX;

 private:
  // Turns to and walks straight to `point`, then runs `arrived`.
  void Leg(const engine::Transform* point, std::function<void()> arrived);
  void SnapTo(const engine::Transform* point);
  void MoveEnter();
  void MoveToLevel();
  void ArriveView();
  void MoveExit();
  void MoveOut();
  void SetPhoto(bool on);
  // The per-frame step counts the view and nothing else, so the tourist takes it only meanwhile.
  void SetCountingView(bool counting);

  bool countingView = false;
};

}  // namespace rw
