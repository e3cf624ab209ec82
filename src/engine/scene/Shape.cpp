/*
 * Reads the fields of the drawable shapes from a template's component entry and registers the
 * shape types. Each derived Deserialize first lets Shape read the material and colour, then reads
 * its own sizes, so a malformed colour also leaves the sizes as they were.
 */
#include "engine/scene/Shape.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/HexColor.h"

namespace engine {
namespace {

using nlohmann::json;

// Each reader leaves `out` alone when the key is absent and throws when its value is malformed;
// the template instantiator logs that and keeps the fields read so far.
void ReadFloat(const json& fields, const char* key, float& out) {
  auto it = fields.find(key);
  if (it == fields.end()) return;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  out = it->get<float>();
}

template <std::size_t N>
void ReadNumbers(const json& fields, const char* key, float (&out)[N]) {
  auto it = fields.find(key);
  if (it == fields.end()) return;
  if (!it->is_array() || it->size() != N) {
    throw std::invalid_argument(std::string(key) + " must be a list of " + std::to_string(N) + " numbers");
  }
  // Every entry is checked before the first is written, so [1, 2, "x"] leaves `out` untouched.
  for (std::size_t i = 0; i < N; ++i) {
    if (!(*it)[i].is_number()) throw std::invalid_argument(std::string(key) + " must hold numbers only");
  }
  for (std::size_t i = 0; i < N; ++i) out[i] = (*it)[i].get<float>();
}

}  // namespace

void Shape::Deserialize(const json& fields) {
  // Read ahead of the colour, so the material is kept when the colour turns out malformed.
  if (auto material = fields.find("material"); material != fields.end()) {
    if (!material->is_string()) throw std::invalid_argument("material must be a name");
    sharedMaterial = Material::Shared(material->get<std::string>());
  }
  auto it = fields.find("color");
  if (it == fields.end()) return;
  // A value that is not text ends up as nullopt too, and so fails with the same message as
  // unreadable text.
  std::optional<Color> parsed =
      it->is_string() ? ParseHexColor(it->get_ref<const std::string&>()) : std::nullopt;
  if (!parsed) throw std::invalid_argument("color must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  color = *parsed;
}

void BoxShape::Deserialize(const json& fields) {
  Shape::Deserialize(fields);
  // Starts from the present size, so an absent key writes the same size back.
  float xyz[3] = {size.x, size.y, size.z};
  ReadNumbers(fields, "size", xyz);
  size = {xyz[0], xyz[1], xyz[2]};
}

void CylinderShape::Deserialize(const json& fields) {
  Shape::Deserialize(fields);
  ReadFloat(fields, "radius", radius);
  ReadFloat(fields, "height", height);
}

void SphereShape::Deserialize(const json& fields) {
  Shape::Deserialize(fields);
  ReadFloat(fields, "radius", radius);
}

void PlaneShape::Deserialize(const json& fields) {
  Shape::Deserialize(fields);
  // The y of this Vector2 holds the extent along Z: "size": [4, 6] gives x = 4 and y = 6.
  float xz[2] = {size.x, size.y};
  ReadNumbers(fields, "size", xz);
  size = {xz[0], xz[1]};
}

RW_REGISTER_COMPONENT(BoxShape);
RW_REGISTER_COMPONENT(CylinderShape);
RW_REGISTER_COMPONENT(SphereShape);
RW_REGISTER_COMPONENT(PlaneShape);

}  // namespace engine
