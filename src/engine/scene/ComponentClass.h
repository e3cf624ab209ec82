// Cheap class tests of components, for lookups by class that run every frame.
#pragma once

#include <cstdint>
#include <typeinfo>

namespace engine {

class Component;

// A number for the concrete class of a component, given the first time that class is asked about;
// never 0, which a component holds until it is attached.
uint32_t ComponentClassIndex(const std::type_info& type);

// Whether a component is a T (T itself or a class derived from it), as dynamic_cast would answer.
// The answer for each concrete class is learned once with dynamic_cast and then read from a table,
// since a dynamic_cast walks the class tree comparing type names each time.
template <class T>
class ComponentClassTest {
 public:
  static bool Holds(const Component& component, uint32_t classIndex) {
    if (classIndex < size_ && answers_[classIndex] != kUnknown) return answers_[classIndex] == kYes;
    return Learn(component, classIndex);
  }

 private:
  static constexpr uint8_t kUnknown = 0;
  static constexpr uint8_t kYes = 1;
  static constexpr uint8_t kNo = 2;

  static bool Learn(const Component& component, uint32_t classIndex) {
    if (classIndex >= size_) Grow(classIndex + 1);
    const bool yes = dynamic_cast<const T*>(&component) != nullptr;
    answers_[classIndex] = yes ? kYes : kNo;
    return yes;
  }

  static void Grow(uint32_t size) {
    const uint32_t grown = size + size / 2;
    auto* answers = new uint8_t[grown]{};
    for (uint32_t i = 0; i < size_; ++i) answers[i] = answers_[i];
    delete[] answers_;
    answers_ = answers;
    size_ = grown;
  }

  // Plain pointers rather than a vector: lookups may still run while static objects are torn down.
  static inline uint8_t* answers_ = nullptr;
  static inline uint32_t size_ = 0;
};

}  // namespace engine
