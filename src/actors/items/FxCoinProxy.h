// One interface coin of the currency spray: it spreads to a point on a circle, then flies to the
// currency counter and returns to the pool.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace rw {

class FxCoinProxy : public engine::Behaviour {
 public:
  // Shows the sprite of the "UI" atlas and activates the coin, not yet collectable.
  void SetData(const std::string& spriteName);
  // Spreads over 0.5 s per unit of `radius` to a random point of the circle around `spawnPos` in
  // the screen plane, then flies in to `targetPos`.
  void Spawn(engine::Vector3 spawnPos, engine::Vector3 targetPos, float radius, float size);
  // Starts the fly-in at `speed` once the spread has ended; nothing before, nor twice.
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
