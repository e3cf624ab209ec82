#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Collider;
class GameObject;
class Graphic;

// Turns the pointer into UI events, once a frame in its Update (the most recently enabled event
// system of the scene does the work). Each touch is its own pointer while there are touches,
// otherwise the left mouse button is (pointer id -1).
//
// On a press the topmost graphic over all canvases is found (RaycastAll) and the pointer goes down
// on the nearest object up the hierarchy from it that takes pointer-down or click events (a Button
// or an EventTrigger), and the nearest that takes drags becomes its drag target. Once the pointer
// has moved pixelDragThreshold pixels from where it went down it can no longer click; a drag target
// then gets BeginDrag, a Drag on every frame the pointer moves, and EndDrag at the release, and a
// different pressed object gets its pointer-up at once. On release the pressed object gets
// pointer-up, then a click when the release is over the same object. A cancelled touch never
// clicks. A press over no graphic goes to the nearest collider under it seen from the main camera,
// whose TapReceivers hear the tap when the release lands on the same collider without a drag.
class EventSystem : public Behaviour {
 public:
  int pixelDragThreshold = 10;

  // The event system that handles input; null when there is none.
  static EventSystem* current();

  // The graphics under a screen point over every active canvas, topmost first: overlay canvases
  // (drawn over the world) before world-space ones; then higher sorting order first; among
  // world-space canvases of one order the nearer first; then canvases later in the hierarchy
  // first; within a canvas as GraphicRaycaster orders them.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  // True when the pointer (a finger id, or -1 for the mouse) is over a graphic that takes ray casts.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  struct PointerState {
    Vector2 pressPosition;
    Vector2 lastPosition;
    Ref<GameObject> pressed;
    Ref<GameObject> dragTarget;
    Ref<Collider> tapped;
    bool movedTooFar = false;
    bool dragging = false;
  };

  void Process(int pointerId, Vector2 position, bool pressed, bool released, bool canceled);
  void Press(int pointerId, Vector2 position);
  void Move(PointerState& state, const PointerEventData& data);
  void Release(PointerState& state, const PointerEventData& data, bool canceled);
  GameObject* TopmostObject(Vector2 screenPoint) const;
  static Collider* ColliderUnder(Vector2 screenPoint);

  std::map<int, PointerState> pointers_;
};

}  // namespace engine
