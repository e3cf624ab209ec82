// Loading a scene by name from its template.
#pragma once

#include <string>

namespace engine {

// Scene templates live under "Scene/": scene "Harbour" is built from "Scene/Harbour".
inline constexpr const char* kScenePath = "Scene/";

// Drops every object that is not kept across scene loads and builds the scene `name` in its place,
// its root named `name`. A scene that does not exist is logged and the current one stays.
bool LoadScene(const std::string& name);

}  // namespace engine
