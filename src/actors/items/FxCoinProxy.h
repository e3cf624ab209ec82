// One interface coin of the currency spray: it spreads to a point on a circle, then flies to the
// currency counter and returns to the pool. It lives on an interface canvas (750 units wide), so
// its points are canvas points while its radius and speed are in world units of the phone's
// camera canvas, each CANVAS_UNITS_PER_WORLD_UNIT canvas units.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace rw {

class FxCoinProxy : public engine::Behaviour {
 public:
  // The interface's reference pixels per world unit.
  static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;

  // Shows the sprite of the "UI" atlas and activates the coin, not yet collectable.
  void SetData(const std::string& spriteName);
  // Spreads over 0.5 s per world unit of `radius` to a random point of the circle around
  // `spawnPos` in the screen plane, then flies in to `targetPos` (both canvas points).
  void Spawn(engine::Vector3 spawnPos, engine::Vector3 targetPos, float radius, float size);
  // Starts the fly-in at `speed` world units a second once the spread has ended; nothing before,
  // nor twice.
  void Collect();
  // Ends the move and returns the coin to the pool where it is.
  void ClearData();

  engine::Image* imgCoin = nullptr;
  engine::Vector3 spawnPos{};
  engine::Vector3 flyPos{};
  engine::Vector3 targetPos{};
  engine::TweenPtr tweener;
  bool canCollect = false;
  float speed = 5;
};

}  // namespace rw
