#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A pressable control: a click on it (see EventSystem) runs onClick when the button is enabled,
// interactable, and every CanvasGroup above it allows interaction. A button that does not react
// still takes the pointer events, so nothing behind it gets them.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  bool interactable = true;
  UIEvent<> onClick;

  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData&) override {}
  void OnPointerClick(const PointerEventData& data) override;

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
