#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class Graphic;

// Finds the graphics of its object's canvas under a screen point. A graphic is hit when it is
// active and enabled, a ray-cast target, not under a CanvasGroup that stops ray casts, its
// rectangle holds the point and no Mask or RectMask2D at or above it (within the canvas) leaves the
// point outside. Graphics of a nested canvas belong to that canvas's own raycaster. Objects in
// front of a world-space canvas never block it.
class GraphicRaycaster : public Behaviour {
 public:
  // The hits, topmost first: the one drawn last, which is the later one in depth-first hierarchy
  // order (children after their parent, later siblings after earlier ones). A raycaster of the
  // game may narrow the list (to the topmost graphic only, say); the EventSystem asks this.
  virtual std::vector<Graphic*> Raycast(Vector2 screenPoint) const;
  Canvas* canvas() const;

  // Every enabled raycaster on an active object, in the order they were enabled.
  static std::vector<GraphicRaycaster*> Active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
