// The behaviour of the platform service stand-ins: the one settings file "Services" under the data
// directory, one top-level object per service, with the overrides of this run laid over it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The file is loaded once per data directory, on the first read. A service's object is the file's
// object for it ("consent", "age_signals", "ads", ...) with every override of the run laid over it
// field by field; a service the file does not name reads as an empty object. A missing or malformed
// file and a field of the wrong type are logged and read as the caller's default.
class ServiceSettings {
 public:
  static constexpr const char* kPath = "Services";

  // The reference holds until the next Override or Reset.
  static const nlohmann::json& Section(std::string_view service);
  static std::string String(std::string_view service, std::string_view field, const std::string& fallback);
  static double Number(std::string_view service, std::string_view field, double fallback);
  static bool Flag(std::string_view service, std::string_view field, bool fallback);

  // Lays the fields of the object `fields` over the service's object for the rest of the run (the
  // command line and tests); a later override of a field replaces an earlier one.
  static void Override(std::string_view service, const nlohmann::json& fields);
  // Drops every override and the loaded file.
  static void Reset();

 private:
  static const nlohmann::json* Field(std::string_view service, std::string_view field);
};

}  // namespace engine
