#include "engine/scene/Object.h"

#include <unordered_set>

namespace engine {
namespace {

std::unordered_set<int64_t>& LiveIds() {
  static std::unordered_set<int64_t> ids;
  return ids;
}

int64_t NextId() {
  static int64_t next = 1;
  return next++;
}

}  // namespace

Object::Object() : instanceId_(NextId()) { LiveIds().insert(instanceId_); }

Object::~Object() { LiveIds().erase(instanceId_); }

bool Object::IsAlive(int64_t instanceId) { return instanceId != 0 && LiveIds().count(instanceId) > 0; }

bool Object::IsAlive(const Object* object) { return object && IsAlive(object->instanceId_); }

void Object::MarkDestroyed() {
  destroyed_ = true;
  LiveIds().erase(instanceId_);
}

}  // namespace engine
