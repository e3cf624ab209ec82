/*
 * Plays a short dip in a button's scale as two linear tweens, one after the other.
 */
#include "ui/PressPulse.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace rw {

namespace {

constexpr float kPressScale = 0.8f;
constexpr float kPressTime = 0.05f;

}  // namespace

void PressPulse(engine::Transform* button) {
  if (button == nullptr) return;
  // Two pulses at once would fight over the scale. The last step aims at a fixed 1, so a pulse cut
  // off at 0.9 still ends at full size.
  engine::Tweens::KillAll(button);
  engine::Tweens::NewSequence()
      ->Append(engine::Tweens::Scale(button, kPressScale, kPressTime)->SetEase(engine::Ease::Linear))
      ->Append(engine::Tweens::Scale(button, 1.0f, kPressTime)->SetEase(engine::Ease::Linear));
}

}  // namespace rw
