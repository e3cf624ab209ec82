/*
 * Hands out instance ids from 1 upwards and keeps a live bit for each, cleared on marking or
 * destruction.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

// The storage of the live bits; never destroyed, see liveWords_.
std::vector<uint64_t>& LiveBits() {
  static auto* bits = new std::vector<uint64_t>;
  return *bits;
}

int64_t NextId() {
  static int64_t next = 1;
  return next++;
}

}  // namespace

void Object::SetLive(int64_t id, bool live) {
  std::vector<uint64_t>& bits = LiveBits();
  // Id 64 is bit 0 of word 1; a table of one word then grows to 1 + 1 + 0 = 2.
  const auto word = static_cast<std::size_t>(id >> 6);
  const uint64_t bit = uint64_t{1} << (id & 63);
  if (word >= bits.size()) {
    bits.resize(word + 1 + word / 2, 0);
    // Resizing may move the storage that IsAlive reads.
    liveWords_ = bits.data();
    liveWordCount_ = bits.size();
  }
  if (live) {
    bits[word] |= bit;
  } else {
    bits[word] &= ~bit;
  }
}

Object::Object() : instanceId_(NextId()) { SetLive(instanceId_, true); }

Object::~Object() { SetLive(instanceId_, false); }

void Object::MarkDestroyed() {
  destroyed_ = true;
  SetLive(instanceId_, false);
}

}  // namespace engine
