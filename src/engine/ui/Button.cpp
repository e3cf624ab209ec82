/*
 * Runs onClick only if, at the moment of the click, the component is active and enabled, its own
 * flag is on and the canvas groups allow interaction.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FieldReader.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(transform()); }

void Button::OnPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::Deserialize(const nlohmann::json& fields) {
  FieldReader::Bool(fields, "interactable", interactable);
}

RW_REGISTER_COMPONENT(Button);

}  // namespace engine
