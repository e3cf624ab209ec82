#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween of a value read through a getter (once, when the tween starts) and written through a
// setter at every step. Made by `Tweens` for floats, vectors and colours.
template <class T>
class ValueTweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTweener(Getter getter, Setter setter, T end, float duration);

 protected:
  void Startup() override;
  void Apply(float eased, int loop) override;
  void ReleaseResources() override;

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
};

extern template class ValueTweener<float>;
extern template class ValueTweener<Vector3>;
extern template class ValueTweener<Color>;

}  // namespace engine
