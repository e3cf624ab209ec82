/*
 * Reads from its fields whether the mask's own graphic shows, and registers the component.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace engine {

void Mask::Deserialize(const nlohmann::json& fields) {
  FieldReader::Bool(fields, "showMaskGraphic", showMaskGraphic);
}

RW_REGISTER_COMPONENT(Mask);

}  // namespace engine
