// The fishing facility's collection boat: it waits to be loaded, leaves full and is replaced.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

// Loaded with `maxBox` boxes it drives out to the facility's out point and goes back to the pool
// there; a fresh boat sails in along the points of the facility's back root and on to the loading
// point, where box loading resumes. Moves are straight and linear at `moveSpeed`. A point the scene
// lacks is logged and the boat goes back to the pool.
class FishingBoatProxy : public engine::Behaviour {
 public:
  static constexpr float LOOK_SECONDS = 0.2f;

  engine::Ref<engine::Transform> boxRoot;
  int maxBox = 24;
  float moveSpeed = 3;
  int offsetBox = 0;
  int curBox = 0;
  int moveFlag = 0;

  void Awake() override;
  void Deserialize(const nlohmann::json& fields) override;

  void BackToLoad(engine::Transform* backRoot);
  void MoveToLoad();
  void AddOffsetCount();
  void AddBox();
  void DriveOut();
  void Recycle();

  bool IsDrivingOut() const { return drivingOut; }

 private:
  // Sails on to child `moveFlag` of the back root, or to the loading point after the last.
  void SailBack();
  void Lost(const char* what);

  engine::Ref<engine::Transform> backRoot;
  bool drivingOut = false;
};

}  // namespace rw
