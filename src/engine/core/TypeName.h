#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified class name of a type ("SoundMgr" for rw::SoundMgr), without template arguments'
// namespaces being cut: it is what scene objects created for a type are named after.
std::string DemangledName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
