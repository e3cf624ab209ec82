/*
 * Loads a text's fields from JSON, letting the Graphic base read its own from the same object
 * first, and registers the component.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace engine {

void Text::Deserialize(const nlohmann::json& fields) {
  Graphic::Deserialize(fields);
  FieldReader::String(fields, "text", text);
  FieldReader::Int(fields, "fontSize", fontSize);
  // The name table must stay in enum order for names to match values.
  FieldReader::Enum(fields, "alignment", kTextAnchorNames, alignment);
  FieldReader::Bool(fields, "resizeTextForBestFit", resizeTextForBestFit);
  FieldReader::Int(fields, "resizeTextMinSize", resizeTextMinSize);
  FieldReader::Int(fields, "resizeTextMaxSize", resizeTextMaxSize);
}

RW_REGISTER_COMPONENT(Text);

}  // namespace engine
