#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Reads one field of a component from its template entry. Each reader leaves `out` alone when the
// key is absent and throws std::invalid_argument when the value has the wrong kind; the template
// instantiator logs that and keeps the fields read so far.
class FieldReader {
 public:
  static void Float(const nlohmann::json& fields, const char* key, float& out);
  static void Int(const nlohmann::json& fields, const char* key, int& out);
  static void Bool(const nlohmann::json& fields, const char* key, bool& out);
  static void String(const nlohmann::json& fields, const char* key, std::string& out);
  // [x, y]
  static void Vector(const nlohmann::json& fields, const char* key, Vector2& out);
  // "#RRGGBB" or "#RRGGBBAA"
  static void Colour(const nlohmann::json& fields, const char* key, Color& out);

  // An enum given by the name of its member; `names` lists the members in value order.
  template <class E>
  static void Enum(const nlohmann::json& fields, const char* key, std::span<const std::string_view> names,
                   E& out) {
    int index = EnumIndex(fields, key, names);
    if (index >= 0) out = static_cast<E>(index);
  }
  template <class E>
  static void Enum(const nlohmann::json& fields, const char* key,
                   std::initializer_list<std::string_view> names, E& out) {
    Enum(fields, key, std::span<const std::string_view>(names.begin(), names.size()), out);
  }

 private:
  // The index of the named member, -1 when the key is absent.
  static int EnumIndex(const nlohmann::json& fields, const char* key,
                       std::span<const std::string_view> names);
};

}  // namespace engine
