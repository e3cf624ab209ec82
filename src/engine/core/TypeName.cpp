/*
 * Turns a std::type_info into readable text, the short form being cut from the demangled one.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = DemangledName(type);
  // Cut the namespaces of the outer name only: "rw::Singleton<rw::Send>" -> "Singleton<rw::Send>".
  std::size_t templateStart = full.find('<');
  // Without a '<', find gives npos and substr keeps the whole name.
  std::string outer = full.substr(0, templateStart);
  std::size_t lastColon = outer.rfind("::");
  if (lastColon == std::string::npos) return full;
  return full.substr(lastColon + 2);
}

}  // namespace engine
