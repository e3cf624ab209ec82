/*
 * Turns each frame's touches or left mouse button into UI events with a small state machine per
 * pointer id. Update passes each pointer to Process, which calls Press when it goes down, and on
 * later frames Move and, at the end, Release. Press picks the targets and keeps them in pointers_;
 * the later steps use those stored targets, so a drag stays with its object wherever the pointer
 * goes. Hit tests sort the canvases front to back and join the hits of their raycasters. Enabled
 * systems share one registry, and only its last entry works.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TapReceiver.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Enabled systems in the order they were enabled. A static inside the function is built on first
// use, so it exists before anything can register.
std::vector<EventSystem*>& Registry() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// A Behaviour must be enabled as well as on an active object; other components have no such switch
// here, so being alive on an active object is enough.
bool Takes(const Component& component) {
  if (auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->isActiveAndEnabled();
  return Object::IsAlive(&component) && component.gameObject()->activeInHierarchy();
}

// The nearest object at or above `start` with a working component of interface I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  // An object whose only handlers of this kind are switched off is passed over and the search goes
  // on to its parent. A null start gives null.
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
    for (const auto& component : t->gameObject()->components()) {
      if (dynamic_cast<I*>(component.get()) && Takes(*component)) return t->gameObject();
    }
  }
  return nullptr;
}

// Calls `call` on every working component of `target` with interface I.
template <class I, class Call>
void Send(GameObject* target, Call call) {
  if (!Object::IsAlive(target)) return;
  // The pointers are copied first because a handler may add components to the object, which could
  // upset a loop over its own list. Takes is asked just before each call, so a component that an
  // earlier handler disabled is skipped.
  std::vector<Component*> components;
  for (const auto& component : target->components()) components.push_back(component.get());
  for (Component* component : components) {
    if (auto* handler = dynamic_cast<I*>(component); handler && Takes(*component)) call(*handler);
  }
}

// Sibling indices from the scene root down: canvases later in this order draw later.
std::vector<int> HierarchyPath(const Transform* transform) {
  std::vector<int> path;
  const Transform* t = transform;
  // The loop stops at the root, whose place comes from the scene's root list instead. The second
  // child of the first root gets {0, 1}. Vectors compare element by element and a prefix is the
  // smaller, so a parent {0} sorts before its child {0, 1}.
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  std::vector<GameObject*> roots = t->gameObject()->scene()->RootObjects();
  path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

// The sort keys of one canvas, worked out once so that the comparisons needn't walk the hierarchy
// again.
struct Layer {
  GraphicRaycaster* raycaster;
  bool overlay;
  int sortingOrder;
  float distance;
  std::vector<int> path;
};

Layer LayerOf(GraphicRaycaster* raycaster) {
  const Canvas& canvas = *raycaster->canvas();
  // Stays 0 for screen-space canvases, where DrawnLater ignores it, and for a world canvas whose
  // origin has no screen position.
  float distance = 0;
  if (!canvas.isScreenSpace()) {
    std::optional<Vector3> screen = canvas.rootCanvas()->CanvasToScreen(
        RectTransform::CanvasFrameOf(*canvas.transform())->toCanvas.Apply({0, 0}));
    distance = screen ? screen->z : 0;
  }
  return {raycaster, canvas.isScreenSpace(), canvas.EffectiveSortingOrder(), distance,
          HierarchyPath(canvas.transform())};
}

// True when `a` lies in front of `b`. A key counts only when those before it tie: an overlay
// canvas of order 0 still precedes a world canvas of order 5.
bool DrawnLater(const Layer& a, const Layer& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (!a.overlay && a.distance != b.distance) return a.distance < b.distance;
  return a.path > b.path;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& systems = Registry();
  return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() { Registry().push_back(this); }

// Held pointers are dropped without a pointer-up or end-drag. Their later frames find no state in
// Process and are ignored until a new press.
void EventSystem::OnDisable() {
  std::erase(Registry(), this);
  pointers_.clear();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<Layer> layers;
  for (GraphicRaycaster* raycaster : GraphicRaycaster::Active()) {
    const Canvas* canvas = raycaster->canvas();
    // LayerOf dereferences the canvas, so raycasters without one must be left out here.
    if (canvas && canvas->isActiveAndEnabled()) layers.push_back(LayerOf(raycaster));
  }
  // Stable, so layers equal in every key, such as two raycasters on one object, keep the order in
  // which they were enabled.
  std::stable_sort(layers.begin(), layers.end(), DrawnLater);
  std::vector<Graphic*> hits;
  for (const Layer& layer : layers) {
    std::vector<Graphic*> own = layer.raycaster->Raycast(screenPoint);
    hits.insert(hits.end(), own.begin(), own.end());
  }
  return hits;
}

// The mouse position is tested whether or not a button is down; a finger id that isn't among the
// current touches gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == -1) return !RaycastAll(Input::mousePosition()).empty();
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch touch = Input::GetTouch(i);
    if (touch.fingerId == pointerId) return !RaycastAll(touch.position).empty();
  }
  return false;
}

GameObject* EventSystem::TopmostObject(Vector2 screenPoint) const {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

Collider* EventSystem::ColliderUnder(Vector2 screenPoint) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit,
                        std::numeric_limits<float>::infinity(), LayerMask::AllLayers, true)) {
    return nullptr;
  }
  return hit.collider;
}

void EventSystem::Update() {
  if (current() != this) return;
  int touches = Input::touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      Touch touch = Input::GetTouch(i);
      Process(touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
              touch.phase == TouchPhase::Ended, touch.phase == TouchPhase::Canceled);
    }
  } else {
    const bool pressed = Input::GetMouseButtonDown(0);
    // Without a press, or a pointer held since one, the mouse has nothing to deliver.
    if (pressed || !pointers_.empty())
      Process(-1, Input::mousePosition(), pressed, Input::GetMouseButtonUp(0), false);
  }
}

void EventSystem::Process(int pointerId, Vector2 position, bool pressed, bool released, bool canceled) {
  // A press only sets up the state; movement is measured from the next frame on.
  if (pressed) {
    Press(pointerId, position);
    return;
  }
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerState& state = it->second;
  // The delta must be taken before lastPosition is overwritten: from (100, 50) to (104, 50) it is
  // (4, 0).
  PointerEventData data{position, position - state.lastPosition, state.pressPosition, pointerId};
  state.lastPosition = position;
  // Runs on the last frame too, so a pointer that crosses the drag threshold just as it is
  // released ends as a drag and not as a click.
  Move(state, data);
  if (released || canceled) {
    // Release works on a copy and the entry is already gone, so a callback there that disables
    // this system and empties pointers_ can't pull the state from under it.
    PointerState ended = state;
    pointers_.erase(it);
    Release(ended, data, canceled);
  }
}

void EventSystem::Press(int pointerId, Vector2 position) {
  GameObject* hit = TopmostObject(position);
  PointerState state;
  state.pressPosition = state.lastPosition = position;
  // A pointer-down handler at any height is preferred; the click handler is looked for only when
  // there is none.
  GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
  state.pressed = pressed ? pressed : FindHandler<IPointerClickHandler>(hit);
  state.dragTarget = FindHandler<IDragHandler>(hit);
  // Any graphic hit shields the world behind it, even one without handlers.
  if (hit == nullptr) state.tapped = ColliderUnder(position);
  // Stored before the event goes out, so a handler that disables this system also drops this
  // pointer. The send below reads the local copy.
  pointers_[pointerId] = state;

  PointerEventData data{position, {}, position, pointerId};
  Send<IPointerDownHandler>(state.pressed.get(), [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, const PointerEventData& data) {
  Vector2 fromPress = data.position - state.pressPosition;
  float threshold = static_cast<float>(pixelDragThreshold);
  // Squared lengths are compared, which saves a square root: at a threshold of 10 a move of (6, 8)
  // gives 100 and counts. The flag is never reset, so moving back doesn't restore the click.
  if (!state.movedTooFar && fromPress.x * fromPress.x + fromPress.y * fromPress.y >= threshold * threshold) {
    state.movedTooFar = true;
    if (GameObject* target = state.dragTarget.get()) {
      state.dragging = true;
      Send<IBeginDragHandler>(target, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      // Clearing `pressed` keeps Release from sending a second pointer-up. An object that is both
      // pressed and dragged stays pressed and gets its pointer-up at the release.
      if (state.pressed && state.pressed.get() != target) {
        Send<IPointerUpHandler>(state.pressed.get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        state.pressed = nullptr;
      }
    }
  }
  // The frame that begins the drag also gets here, so BeginDrag can be followed at once by a Drag.
  if (state.dragging && data.delta != Vector2{}) {
    Send<IDragHandler>(state.dragTarget.get(), [&data](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(PointerState& state, const PointerEventData& data, bool canceled) {
  if (GameObject* pressed = state.pressed.get()) {
    Send<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The handler is looked up afresh from the release point, so pressing one child of a button
    // and releasing over another still clicks. Pointer-up has already been sent, so what its
    // handlers changed, such as hiding the button, counts in this test.
    bool clicks = !canceled && !state.movedTooFar &&
                  FindHandler<IPointerClickHandler>(TopmostObject(data.position)) == pressed;
    if (clicks)
      Send<IPointerClickHandler>(pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // The cheap checks come first, so the two ray casts run only for a pointer that can still tap. A
  // graphic that has appeared over the point since the press stops the tap.
  if (Collider* tapped = state.tapped.get(); tapped != nullptr && !canceled && !state.movedTooFar &&
                                             TopmostObject(data.position) == nullptr &&
                                             ColliderUnder(data.position) == tapped) {
    Send<TapReceiver>(tapped->gameObject(), [](TapReceiver& receiver) { receiver.OnColliderTap(); });
  }
  // Sent for a cancelled pointer as well, so a handler that began a drag can finish it.
  if (state.dragging) {
    Send<IEndDragHandler>(state.dragTarget.get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

void EventSystem::Deserialize(const nlohmann::json& fields) {
  FieldReader::Int(fields, "pixelDragThreshold", pixelDragThreshold);
}

RW_REGISTER_COMPONENT(EventSystem);

}  // namespace engine
