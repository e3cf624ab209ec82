// Handing every pooled object under a scene point back to the pool.
#pragma once

#include "engine/scene/Transform.h"
#include "framework/ObjectPool.h"

namespace rw {

// Every child of `root` back to the pool, the last child first; nothing for no root.
inline void RecycleChildren(engine::Transform* root) {
  if (root == nullptr) return;
  while (root->childCount() > 0) {
    ObjectPool::Instance().Recycle(root->GetChild(root->childCount() - 1)->gameObject(), true);
  }
}

}  // namespace rw
