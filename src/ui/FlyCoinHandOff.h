// Coins that fly from a world-space panel's button to the currency bar, and the cash burst at it.
#pragma once

#include "engine/scene/Transform.h"
#include "types/CurrencyType.h"

namespace rw {

// Whether a button lying exactly on the edge of the screen still counts as seen.
enum class ScreenEdge { Included, Excluded };

// Sends ShowFlyCoin with `count` icons of `type` from the button's point on the 750-wide canvas,
// when the main camera sees the button; nothing otherwise.
void SendFlyCoin(const engine::Transform* button, CurrencyType type, int count, ScreenEdge edge);

// A pooled "getcash" effect at the button, tilted toward the camera.
void PlayCashBurst(const engine::Transform* button);

}  // namespace rw
