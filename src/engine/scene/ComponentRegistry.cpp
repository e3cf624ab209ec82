#include "engine/scene/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first use: registrars in other files run before main, in no fixed order.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  return factories;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  auto& factories = Factories();
  if (factories.count(typeName) > 0) {
    Log::Warning("ComponentRegistry: " + typeName +
                 " registered again; the later factory replaces the first");
  }
  factories.insert_or_assign(std::move(typeName), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  auto& factories = Factories();
  auto it = factories.find(typeName);
  if (it == factories.end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace engine
