#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

// One bit per id ever handed out, set while its object lives: ids are never reused, so a weak
// reference's check is one load instead of a hash lookup. Never destroyed: objects of a scene that
// outlives the statics still leave it.
std::vector<uint64_t>& LiveBits() {
  static auto* bits = new std::vector<uint64_t>;
  return *bits;
}

int64_t NextId() {
  static int64_t next = 1;
  return next++;
}

void SetLive(int64_t id, bool live) {
  std::vector<uint64_t>& bits = LiveBits();
  const auto word = static_cast<std::size_t>(id >> 6);
  const uint64_t bit = uint64_t{1} << (id & 63);
  if (word >= bits.size()) bits.resize(word + 1 + word / 2, 0);
  if (live) {
    bits[word] |= bit;
  } else {
    bits[word] &= ~bit;
  }
}

}  // namespace

Object::Object() : instanceId_(NextId()) { SetLive(instanceId_, true); }

Object::~Object() { SetLive(instanceId_, false); }

bool Object::IsAlive(int64_t instanceId) {
  const std::vector<uint64_t>& bits = LiveBits();
  const auto word = static_cast<std::size_t>(instanceId >> 6);
  return instanceId > 0 && word < bits.size() && (bits[word] >> (instanceId & 63) & 1) != 0;
}

bool Object::IsAlive(const Object* object) { return object && IsAlive(object->instanceId_); }

void Object::MarkDestroyed() {
  destroyed_ = true;
  SetLive(instanceId_, false);
}

}  // namespace engine
