/*
 * Fills a window's settings from the JSON fields of its template. The enum, number and flag fields
 * go through FieldReader; the two positions go through a local reader that checks their shape
 * before it writes them.
 */
#include "framework/WindowInfo.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace rw {
namespace {

constexpr std::string_view kAnimNames[] = {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"};

// [x, y, z]
void ReadPoint(const nlohmann::json& fields, const char* key, engine::Vector3& out) {
  // A missing key leaves `out` at its current value. [0, 720, 0] is stored, while [0, 720] or null
  // throws and leaves `out` unchanged.
  auto it = fields.find(key);
  if (it == fields.end()) return;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number()) {
    throw std::invalid_argument(std::string(key) + " is not [x, y, z]");
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void WindowInfo::Deserialize(const nlohmann::json& fields) {
  using engine::FieldReader;
  // The names stand in the order of WindowType's values, Normal 0 to System 3.
  FieldReader::Enum(fields, "windowType", {"Normal", "Modal", "Tips", "System"}, windowType);
  FieldReader::Enum(fields, "openAnimType", kAnimNames, openAnimType);
  FieldReader::Enum(fields, "closeAnimType", kAnimNames, closeAnimType);
  FieldReader::Float(fields, "animTime", animTime);
  FieldReader::Bool(fields, "closeOnEmpty", closeOnEmpty);
  FieldReader::Bool(fields, "mask", mask);
  ReadPoint(fields, "defaultPos", defaultPos);
  ReadPoint(fields, "openPos", openPos);
  FieldReader::Int(fields, "group", group);
}

RW_REGISTER_COMPONENT(WindowInfo);

}  // namespace rw
