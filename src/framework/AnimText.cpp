/*
 * Counts a number text from the value shown to a new target. SetTarget either finishes at once or
 * sets up a count, which Update then advances each frame and Texthandle writes out.
 */
#include "framework/AnimText.h"

#include <cstdlib>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace rw {

RW_REGISTER_COMPONENT(AnimText);

void AnimText::SetTarget(int _targetValue) {
  // The distance is measured from the value shown, not the former target. With the limit 3, 10 to
  // 13 jumps, while 10 to 20 counts.
  if (std::abs(curValue - _targetValue) <= skipNumLimit || skipAnim) {
    lastValue = curValue = targetValue = _targetValue;
    // A full timer makes Update return early, so nothing overwrites the value.
    curAnimTime = animTime;
    skipAnim = false;
    Texthandle();
    return;
  }
  targetValue = _targetValue;
  curAnimTime = 0;
  // A target set during a count continues from the number on screen.
  lastValue = curValue;
}

void AnimText::Texthandle() { text = headStr + engine::IntToText(curValue); }

void AnimText::Update() {
  if (curAnimTime >= animTime) return;
  curAnimTime += engine::Time::deltaTime;
  const float p = curAnimTime / animTime;
  if (p <= 0) {
    curValue = lastValue;
  } else if (p >= 1 || curAnimTime >= animTime) {
    curValue = targetValue;
  } else {
    // From 10 to 20 at p = 0.5 shows 15; fractions are cut off.
    curValue =
        static_cast<int>(static_cast<float>(lastValue) + static_cast<float>(targetValue - lastValue) * p);
  }
  Texthandle();
}

void AnimText::OnDisable() { skipAnim = true; }

void AnimText::Deserialize(const nlohmann::json& fields) {
  Text::Deserialize(fields);
  engine::FieldReader::String(fields, "headStr", headStr);
  engine::FieldReader::Float(fields, "animTime", animTime);
  engine::FieldReader::Int(fields, "skipNumLimit", skipNumLimit);
}

}  // namespace rw
