// A per-frame job that a scene runs after its routines (the tweens).
#pragma once

#include <cstdint>

namespace engine {

class Scene;

// Hooked on one scene by Scene::AddFrameService; unhooks itself when destroyed, and is unhooked
// when its scene goes first.
class FrameService {
 public:
  FrameService() = default;
  FrameService(const FrameService&) = delete;
  FrameService& operator=(const FrameService&) = delete;
  virtual ~FrameService();

  virtual void RunFrame() = 0;

  // The scene this service is hooked on, or nullptr.
  Scene* scene() const { return scene_; }

 protected:
  // A service with nothing to do until it is given work says so: its scene passes it by, and it
  // keeps its place among the others.
  void SetIdle(bool idle);

 private:
  friend class Scene;
  Scene* scene_ = nullptr;
  // The order in which it was hooked on its scene, which is the order its scene runs it in.
  uint64_t order_ = 0;
  bool idle_ = false;
};

}  // namespace engine
