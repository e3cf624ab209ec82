/*
 * Ties a pooled scenery object to its view; recycling ends its tweens and drops the view before
 * the pool takes it.
 */
#include "actors/MonsterProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"

namespace rw {

RW_REGISTER_COMPONENT(MonsterProxy);

void MonsterProxy::SetView(EnvView* view_) { view = view_; }

void MonsterProxy::Recycle() {
  engine::Tweens::KillAll(transform());
  view = nullptr;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

}  // namespace rw
