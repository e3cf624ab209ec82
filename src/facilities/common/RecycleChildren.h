// Handing every pooled object or carried item under a scene point back to the pool.
#pragma once

#include "actors/items/ItemFlyProxy.h"
#include "engine/scene/GameObject.h"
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

// Every carried item under `root` back to the pool, the last child first, through its flight when it
// has one, so that an item in the air never lands; nothing for no root.
inline void RecycleItems(engine::Transform* root) {
  if (root == nullptr) return;
  while (root->childCount() > 0) {
    engine::GameObject* item = root->GetChild(root->childCount() - 1)->gameObject();
    if (auto* fly = item->GetComponent<ItemFlyProxy>()) {
      fly->Recycle();
    } else {
      ObjectPool::Instance().Recycle(item, true);
    }
  }
}

}  // namespace rw
