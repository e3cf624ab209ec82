// The side of a component that receives the named events an animator's clips raise.
#pragma once

#include <string>

namespace engine {

// A component of the animator's own object that derives from this hears every clip event there.
class AnimationEventReceiver {
 public:
  virtual void OnAnimationEvent(const std::string& name) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

}  // namespace engine
