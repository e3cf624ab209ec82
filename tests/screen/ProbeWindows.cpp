/*
 * Holds the one step list that the probe windows share, built on first use and kept until a test
 * clears it.
 */
#include "ProbeWindows.h"

#include "engine/scene/ComponentRegistry.h"

namespace rw::test {

std::vector<std::string>& ProbeSteps() {
  static std::vector<std::string> steps;
  return steps;
}

RW_REGISTER_COMPONENT(ProbeWindow);
RW_REGISTER_COMPONENT(ProbeWindowB);
RW_REGISTER_COMPONENT(ProbeWindowC);
RW_REGISTER_COMPONENT(ProbeWindowD);
RW_REGISTER_COMPONENT(StubbornWindow);

}  // namespace rw::test
