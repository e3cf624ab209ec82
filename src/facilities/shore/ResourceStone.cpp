/*
 * Puts a pooled model under a rock's placeholder; the placeholder's object name picks the shape.
 */
#include "facilities/shore/ResourceStone.h"

#include "engine/scene/ComponentRegistry.h"
#include "facilities/shore/ShoreModel.h"

namespace rw {

RW_REGISTER_COMPONENT(ResourceStone);

void ResourceStone::SetView() { itemGO = ShoreModel::Place(transform(), gameObject()->name()); }

}  // namespace rw
