/*
 * Reads a shadow's colour and offset from its JSON fields and registers the component type with
 * the engine.
 */
#include "engine/ui/Shadow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace engine {

void Shadow::Deserialize(const nlohmann::json& fields) {
  FieldReader::Colour(fields, "effectColor", effectColor);
  FieldReader::Vector(fields, "effectDistance", effectDistance);
}

RW_REGISTER_COMPONENT(Shadow);

}  // namespace engine
