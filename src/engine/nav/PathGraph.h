#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The path-finding graph of the scene: the navigation meshes of its marked ground, which the
// agents walk on. `Scan` reads the scene again (after the scene's ground has changed).
class PathGraph : public Component {
 public:
  void Scan();
  int scanCount() const { return scanCount_; }

 private:
  int scanCount_ = 0;
};

}  // namespace engine
