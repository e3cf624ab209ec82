#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a UI tree. An overlay canvas covers the screen: its rectangle is the screen divided
// by the scale factor of its CanvasScaler, centred on the screen. A world-space canvas is a
// rectangle of its own RectTransform's size placed in the world by its Transform and seen through
// the camera's world-to-screen function. A canvas under another canvas is nested: it is laid out
// like any element of its parent and draws in its parent's space, with its own sorting order only
// when it overrides the parent's.
class Canvas : public Behaviour {
 public:
  Canvas() { ++made_; }

  // How many canvases were ever made: an object can gain a canvas only by one being made.
  static uint64_t madeCount() { return made_; }

  // World point -> (screen x, screen y, depth in front of the camera); a negative depth is
  // behind the camera.
  using WorldToScreen = std::function<Vector3(Vector3 world)>;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;

  // The camera installs its projection here; an empty function restores the default, which maps
  // world x and y to the same screen pixels at depth 0.
  static void SetWorldToScreen(WorldToScreen projection);
  static Vector3 WorldToScreenPoint(Vector3 world);

  bool isRootCanvas() const { return rootCanvas() == this; }
  // The topmost canvas at or above this one.
  const Canvas* rootCanvas() const;
  Canvas* rootCanvas();
  // The render mode of the root canvas.
  bool isScreenSpace() const { return rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay; }
  // Its own order when it is a root or overrides sorting, else the order of the canvas above it.
  int EffectiveSortingOrder() const;
  // Screen pixels per canvas unit of an overlay canvas (from the root's CanvasScaler); 1 in the world.
  float scaleFactor() const;

  // The frame of a root canvas: identity into its own space, and its rectangle.
  RectTransform::Frame rootFrame() const;
  // A point of this root canvas's space on the screen; none behind the camera.
  std::optional<Vector3> CanvasToScreen(Vector2 canvasPoint) const;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  static inline uint64_t made_ = 0;
};

}  // namespace engine
