#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// The path-finding graph of the scene: the navigation meshes of its marked ground, which the
// agents walk on. `Scan` reads the scene again (after the scene's ground has changed); the
// meshes are forgotten with the graph.
class PathGraph : public Behaviour {
 public:
  void Scan();
  void OnDestroy() override;
  int scanCount() const { return scanCount_; }

 private:
  int scanCount_ = 0;
};

}  // namespace engine
