#pragma once

#include "engine/scene/Behaviour.h"

namespace rw {

class EnvView;

// The lake monster of the scenery, bound to the scenery view once it is unlocked. Its wandering
// belongs to the actors' motion.
class MonsterProxy : public engine::Behaviour {
 public:
  void SetView(EnvView* view);
  void Recycle();

 private:
  EnvView* view = nullptr;
};

}  // namespace rw
