/*
 * Fetches a shore model from the pool and brings its transform to a known state, whatever its last
 * use left behind.
 */
#include "facilities/shore/ShoreModel.h"

#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Vector3;

engine::GameObject* ShoreModel::Place(engine::Transform* parent, const std::string& name) {
  engine::GameObject* model = ObjectPool::Instance().Get(kFolder, name, parent, false);
  if (model == nullptr) return nullptr;
  engine::Transform* t = model->transform();
  // A tween still running would overwrite the values set below, so tweens end first.
  engine::Tweens::KillAll(t);
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalEulerAngles(Vector3::zero());
  t->SetLocalScale(Vector3::one());
  return model;
}

}  // namespace rw
