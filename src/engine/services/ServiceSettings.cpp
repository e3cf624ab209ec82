/*
 * Answers settings reads from one JSON file with this run's overrides laid on top. The typed
 * readers go through Field to Section, which loads the file when needed and caches a merged object
 * per service. Override changes only the override layer and discards that service's cached object,
 * so the next read builds it again. All of this lives in one shared state.
 */
#include "engine/services/ServiceSettings.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct ServiceSettingsState {
  bool loaded = false;
  std::filesystem::path loadedFrom;
  nlohmann::json file = nlohmann::json::object();
  nlohmann::json overrides = nlohmann::json::object();
  // The file's object with the overrides laid over it, made on the first read of each service.
  std::map<std::string, nlohmann::json, std::less<>> merged;
};

// A function-local static is built on first use, so it is ready whichever caller comes first.
ServiceSettingsState& State() {
  static ServiceSettingsState state;
  return state;
}

void LoadFile(ServiceSettingsState& state) {
  // Set before the file is read, so a missing or malformed file is reported once per load and not
  // tried again on each read.
  state.loaded = true;
  state.loadedFrom = Resources::DataDirectory();
  state.file = nlohmann::json::object();
  // The merged objects came from the previous file and must go with it, which ends references
  // Section gave out. The overrides stay and are laid over the new file.
  state.merged.clear();
  auto text = Resources::LoadText(ServiceSettings::kPath);
  if (!text) {
    Log::Warning(std::string("ServiceSettings: no ") + ServiceSettings::kPath +
                 ".json in the data folder; every service stand-in answers its defaults");
    return;
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error(std::string("ServiceSettings: ") + ServiceSettings::kPath +
               ".json is not one JSON object; every service stand-in answers its defaults");
    return;
  }
  state.file = std::move(parsed);
}

ServiceSettingsState& Loaded() {
  ServiceSettingsState& state = State();
  // A changed data directory also causes a reload, so settings follow the folder in use.
  if (!state.loaded || state.loadedFrom != Resources::DataDirectory()) LoadFile(state);
  return state;
}

void WrongType(std::string_view service, std::string_view field, const char* wanted) {
  Log::Warning("ServiceSettings: " + std::string(service) + "." + std::string(field) + " is not " + wanted +
               "; its default is used");
}

}  // namespace

const nlohmann::json& ServiceSettings::Section(std::string_view service) {
  ServiceSettingsState& state = Loaded();
  auto found = state.merged.find(service);
  if (found != state.merged.end()) return found->second;
  std::string name(service);
  nlohmann::json section = nlohmann::json::object();
  if (auto it = state.file.find(name); it != state.file.end()) {
    if (it->is_object()) {
      section = *it;
    } else {
      Log::Error("ServiceSettings: \"" + name + "\" in " + kPath + ".json is not an object; it is left out");
    }
  }
  // Only top-level fields are merged: {"a": 1, "b": {"c": 2}} under {"b": {"d": 3}} gives {"a": 1,
  // "b": {"d": 3}}, with c gone.
  if (auto it = state.overrides.find(name); it != state.overrides.end()) section.update(*it);
  // Map nodes stay where they are as others are added, so this reference outlasts first reads of
  // other services.
  return state.merged.emplace(std::move(name), std::move(section)).first->second;
}

const nlohmann::json* ServiceSettings::Field(std::string_view service, std::string_view field) {
  const nlohmann::json& section = Section(service);
  auto it = section.find(std::string(field));
  // Null counts as unset, so overriding a field with null hides the file's value and gives the
  // caller's default without a warning.
  if (it == section.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string ServiceSettings::String(std::string_view service, std::string_view field,
                                    const std::string& fallback) {
  const nlohmann::json* value = Field(service, field);
  if (!value) return fallback;
  if (!value->is_string()) {
    WrongType(service, field, "a text");
    return fallback;
  }
  return value->get<std::string>();
}

double ServiceSettings::Number(std::string_view service, std::string_view field, double fallback) {
  const nlohmann::json* value = Field(service, field);
  if (!value) return fallback;
  // The finite check matters for overrides built in code, which can hold infinity or NaN though
  // JSON text cannot.
  if (!value->is_number() || !std::isfinite(value->get<double>())) {
    WrongType(service, field, "a finite number");
    return fallback;
  }
  return value->get<double>();
}

bool ServiceSettings::Flag(std::string_view service, std::string_view field, bool fallback) {
  const nlohmann::json* value = Field(service, field);
  if (!value) return fallback;
  if (!value->is_boolean()) {
    WrongType(service, field, "true or false");
    return fallback;
  }
  return value->get<bool>();
}

void ServiceSettings::Override(std::string_view service, const nlohmann::json& fields) {
  ServiceSettingsState& state = State();
  std::string name(service);
  if (!fields.is_object()) {
    Log::Error("ServiceSettings: an override of \"" + name + "\" must be an object; it is ignored");
    return;
  }
  nlohmann::json& laid = state.overrides[name];
  // operator[] creates a null entry for a service not overridden before; it is made an object so
  // that update starts from an empty one.
  if (!laid.is_object()) laid = nlohmann::json::object();
  laid.update(fields);
  state.merged.erase(name);
}

void ServiceSettings::Reset() {
  ServiceSettingsState& state = State();
  // The fresh state has loaded = false, so the next read loads the file again.
  state = ServiceSettingsState{};
}

}  // namespace engine
