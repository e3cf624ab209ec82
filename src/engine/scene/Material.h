// Materials shared by name among the shapes that draw with them, with named float properties.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A change to a shared material shows on every shape that uses it. "_Outline" is the width of the
// dark rim the renderer draws round a solid, as a fraction of its size (0: none).
class Material {
 public:
  // The material of that name, made on first use and kept for the whole run.
  static std::shared_ptr<Material> Shared(const std::string& name);

  const std::string& name() const { return name_; }
  void SetFloat(std::string_view property, float value);
  // 0 for a property never set.
  float GetFloat(std::string_view property) const;

  explicit Material(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
