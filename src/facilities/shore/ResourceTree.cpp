/*
 * Resets a tree for a fresh start and hangs the pooled model of the current world's kind under its
 * placeholder.
 */
#include "facilities/shore/ResourceTree.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "facilities/shore/ShoreModel.h"
#include "world/WorldMgr.h"

namespace rw {

RW_REGISTER_COMPONENT(ResourceTree);

void ResourceTree::SetView() {
  isSelected = false;
  isUsed = false;
  itemGO = ShoreModel::Place(transform(), "Tree_" + EnumName(WorldMgr::Instance().GetWorldType()));
  if (engine::GameObject* model = itemGO.get()) {
    // The model comes from the pool, so the flag is cleared in case an earlier use left it set.
    if (auto* animator = model->GetComponent<engine::Animator>()) animator->SetBool("CarWork", false);
  }
}

}  // namespace rw
