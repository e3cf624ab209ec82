/*
 * Reads typed values from JSON in the same steps throughout: find the key, return if it is absent,
 * check the kind, then write. As the check precedes the write, a field that fails keeps its old
 * value. The kinds are checked explicitly because the JSON library's get would convert some of
 * them silently.
 */
#include "engine/ui/FieldReader.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/scene/HexColor.h"

namespace engine {
namespace {

using nlohmann::json;

// The key leads the message, as in "spacing must be a list of 2 numbers".
[[noreturn]] void Fail(const char* key, const std::string& what) {
  throw std::invalid_argument(std::string(key) + " must be " + what);
}

// A key holding JSON null is present, so it fails the kind check and doesn't count as absent. The
// pointer leads into `fields`.
const json* Find(const json& fields, const char* key) {
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

}  // namespace

void FieldReader::Float(const json& fields, const char* key, float& out) {
  const json* value = Find(fields, key);
  if (!value) return;
  if (!value->is_number()) Fail(key, "a number");
  out = value->get<float>();
}

void FieldReader::Int(const json& fields, const char* key, int& out) {
  const json* value = Find(fields, key);
  if (!value) return;
  // Refuses 2.5, which get<int> would cut to 2, and also 2.0, which JSON parsing stores as a
  // floating-point number.
  if (!value->is_number_integer()) Fail(key, "a whole number");
  out = value->get<int>();
}

void FieldReader::Bool(const json& fields, const char* key, bool& out) {
  const json* value = Find(fields, key);
  if (!value) return;
  if (!value->is_boolean()) Fail(key, "true or false");
  out = value->get<bool>();
}

void FieldReader::String(const json& fields, const char* key, std::string& out) {
  const json* value = Find(fields, key);
  if (!value) return;
  if (!value->is_string()) Fail(key, "a text");
  out = value->get<std::string>();
}

void FieldReader::Vector(const json& fields, const char* key, Vector2& out) {
  const json* value = Find(fields, key);
  if (!value) return;
  // The array and its length are checked before the elements are touched.
  if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
    Fail(key, "a list of 2 numbers");
  }
  out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

void FieldReader::Colour(const json& fields, const char* key, Color& out) {
  const json* value = Find(fields, key);
  if (!value) return;
  // A value that isn't text becomes an empty optional, so it fails with the same message as text
  // that can't be parsed.
  std::optional<Color> parsed =
      value->is_string() ? ParseHexColor(value->get_ref<const std::string&>()) : std::nullopt;
  if (!parsed) Fail(key, "\"#RRGGBB\" or \"#RRGGBBAA\"");
  out = *parsed;
}

// The match is exact, including case. With the names Flexible, FixedColumnCount and FixedRowCount,
// "FixedRowCount" gives 2, which Enum casts to the member.
int FieldReader::EnumIndex(const json& fields, const char* key, std::span<const std::string_view> names) {
  const json* value = Find(fields, key);
  if (!value) return -1;
  if (value->is_string()) {
    int index = 0;
    for (std::string_view name : names) {
      if (value->get_ref<const std::string&>() == name) return index;
      ++index;
    }
  }
  // Reached by an unknown name and by a value that isn't text; both throw with the full list of
  // names.
  std::string allowed;
  for (std::string_view name : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
  Fail(key, "one of " + allowed);
}

}  // namespace engine
