#include "engine/tween/ValueTweener.h"

#include <utility>

namespace engine {
namespace {

// Unclamped steps from a to b: eases that overshoot go beyond the end value.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

template <class T>
ValueTweener<T>::ValueTweener(Getter getter, Setter setter, T end, float duration)
    : Tween(duration, Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

template <class T>
void ValueTweener<T>::Startup() {
  if (getter_) start_ = getter_();
}

template <class T>
void ValueTweener<T>::Apply(float eased, int loop) {
  if (!setter_) return;
  // An incremental loop k runs from the start moved k times the whole change.
  float offset = loopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  setter_(Lerp(start_, end_, offset + eased));
}

template <class T>
void ValueTweener<T>::ReleaseResources() {
  getter_ = nullptr;
  setter_ = nullptr;
}

template class ValueTweener<float>;
template class ValueTweener<Vector3>;
template class ValueTweener<Color>;

}  // namespace engine
