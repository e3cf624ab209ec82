#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// A 1080 x 1920 screen and builders for UI trees on it; everything it touched is reset when it
// goes. Overlay canvases are laid out for 750 units across, so one unit is 1.44 pixels and the
// canvas origin is the screen's centre (540, 960).
class UiTestScene {
 public:
  UiTestScene() {
    Screen::width = 1080;
    Screen::height = 1920;
    Input::Reset();
  }
  ~UiTestScene() {
    Scene::DestroyCurrent();
    Input::Reset();
    Input::touchSupported = false;
    Screen::Reset();
    Canvas::SetWorldToScreen({});
    Time::Reset();
  }
  UiTestScene(const UiTestScene&) = delete;
  UiTestScene& operator=(const UiTestScene&) = delete;

  static constexpr float kScale = 1080.0f / 750.0f;

  static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go;
  }

  static EventSystem* MakeEventSystem() {
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  static RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                              Vector2 position, Vector2 size) {
    RectTransform* rect = go->GetComponent<RectTransform>();
    if (!rect) rect = go->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  // An image centred at `center` (canvas units from the parent's centre) of `size` units.
  static Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
    return go->AddComponent<Image>();
  }

  // The screen pixel of a point given in canvas units from the screen's centre.
  static Vector2 Pixel(Vector2 canvasPoint) {
    return {540 + canvasPoint.x * kScale, 960 + canvasPoint.y * kScale};
  }

  static Vector2 CenterOf(const Component* component) {
    return component->GetComponent<RectTransform>()->screenRect()->center();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Scene::Current().Step(1.0f / 60.0f);
  }
};

}  // namespace engine::test
