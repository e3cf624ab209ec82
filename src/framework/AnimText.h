#pragma once

#include <string>
#include <utility>

#include "engine/ui/Text.h"

namespace rw {

// A number text that counts to each new value: a change of at most `skipNumLimit` is shown at
// once, a larger one counts over `animTime` seconds. The first value after creation, or after the
// text was hidden, is shown at once.
class AnimText : public engine::Text {
 public:
  std::string headStr;
  float animTime = 0.5f;
  float curAnimTime = 0;
  int targetValue = 0;
  int curValue = 0;
  int lastValue = 0;
  bool skipAnim = true;
  int skipNumLimit = 3;

  void SetHeadStr(std::string _headStr) { headStr = std::move(_headStr); }
  void SetAnimTime(float _animTime) { animTime = _animTime; }
  void SetTarget(int _targetValue);
  // Shows `headStr` followed by the value shown.
  void Texthandle();

  void Update() override;
  void OnDisable() override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace rw
