/*
 * Ties the navigation meshes to a scene component, which scans its own scene and clears them when
 * destroyed.
 */
#include "engine/nav/PathGraph.h"

#include "engine/nav/NavWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void PathGraph::Scan() {
  NavWorld::Scan(*gameObject()->scene());
  ++scanCount_;
}

void PathGraph::OnDestroy() { NavWorld::Clear(); }

RW_REGISTER_COMPONENT(PathGraph);

}  // namespace engine
