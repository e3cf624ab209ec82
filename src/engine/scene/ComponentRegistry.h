#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Makes components by type name for scene templates. Engine and game components register
// themselves with RW_REGISTER_COMPONENT, so a template can name any of them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // A second registration under one name replaces the first, with a warning: two classes of the
  // same unqualified name in different namespaces cannot both be named by templates.
  static void Register(std::string typeName, Factory factory);
  // A new component of that type, or nullptr when no such type is registered.
  static std::unique_ptr<Component> Create(std::string_view typeName);
};

// Registers T under its unqualified class name when constructed; see RW_REGISTER_COMPONENT.
template <class T>
class ComponentRegistrar {
 public:
  ComponentRegistrar() {
    ComponentRegistry::Register(TypeName<T>(), [] { return MakeComponent<T>(); });
  }
};

}  // namespace engine

#define RW_COMPONENT_REGISTRAR_NAME_JOIN(prefix, counter) prefix##counter
#define RW_COMPONENT_REGISTRAR_NAME(counter) RW_COMPONENT_REGISTRAR_NAME_JOIN(rwComponentRegistrar, counter)

// At namespace scope in a .cpp: registers Type (qualified or not) under its unqualified class name
// before main runs. The libraries are linked whole so that these objects are never dropped.
#define RW_REGISTER_COMPONENT(Type) \
  static const ::engine::ComponentRegistrar<Type> RW_COMPONENT_REGISTRAR_NAME(__COUNTER__)
