#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
}

namespace rw {

// Small shared routines: the short texts of amounts and countdowns, colours from hex text, the
// Bezier paths and rotations the actors move along, and inclusive random ranges. No state.
class ToolMgr : public Singleton<ToolMgr> {
 public:
  // The short amount text: below 10^unitCount the whole number ("#0.0" with `getFloat`), else
  // the amount in steps of a thousand with up to two decimals and the unit suffix of the step.
  std::string ACNum(double num, bool getFloat, int unitCount) const;
  // The suffix for `Units` divisions by 1000; empty for none and for a step past the table.
  std::string GetUnit(int Units) const;
  // Minutes and seconds, "mm:ss" (minutes may have more digits); "--:--" for exactly 0 unless
  // `containZero`.
  std::string GetTimeDesc(float _second, bool containZero) const;

  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or an HTML colour name; anything else is logged and
  // gives transparent black.
  engine::Color HexToColor(const std::string& hex) const;
  // "RRGGBB", upper case, without "#" or alpha.
  std::string ColorToHex(engine::Color color) const;
  std::string UpperFirstWord(const std::string& value) const;

  // The Bezier curve of `pointList` (any degree) at t, clamped to 0..1.
  engine::Vector3 GetNRankBezierPoint(const std::vector<engine::Vector3>& pointList, float t) const;
  // `verTexCount` points of that curve at t = i / verTexCount, the last one the last control point.
  std::vector<engine::Vector3> NRankBezier(const std::vector<engine::Vector3>& pointList,
                                           int verTexCount) const;
  // The quadratic Bezier point.
  engine::Vector3 GetPoint(engine::Vector3 startPoint, engine::Vector3 midPoint, engine::Vector3 endPoint,
                           float t) const;
  // GetPoint at t = i / vertexCount while i < vertexCount, the last point replaced by `endPoint`.
  std::vector<engine::Vector3> Bezier(engine::Vector3 startPoint, engine::Vector3 midPoint,
                                      engine::Vector3 endPoint, float vertexCount) const;
  // `pos1` turned by `angle` degrees about `centerPos`: about the vertical axis with `yAxis`, else
  // in the x-y plane; the untouched axis takes the centre's value.
  engine::Vector3 GetRotPos(engine::Vector3 pos1, engine::Vector3 centerPos, float angle, bool yAxis) const;
  // One fold of the angle into -180..180.
  float FixAngle(float angle) const;
  std::vector<engine::Vector2> GetCirclePoint(engine::Vector2 center, float r, int count) const;
  // The main camera's viewport position of `worldPos` on a screen 750 units wide.
  engine::Vector3 GetScreenPos(engine::Vector3 worldPos) const;
  // Where the ray from `camera` through screen point `pos` first hits the layer `layerName`
  // within `RAY_DIS`; none without a hit.
  std::optional<engine::Vector3> RayToPoint(engine::Vector3 pos, float RAY_DIS, const std::string& layerName,
                                            const engine::Camera* camera) const;
  // True when the pointer lies over an element of the screen interface, so that a tap there
  // does not act on the scene too.
  bool CheckClickOnUI() const;

  int RangeWithMax(int min, int max) const;
  int Range(int min, int max) const;
  bool RangeTrueOrFalse() const;
  // [a] gives a, [a, b] a number from a to b inclusive; an empty list is logged and gives 0.
  int RandomRange(const std::vector<int>& list) const;
  // Removes and returns an element chosen at random; an empty list is logged and gives T{}.
  template <class T>
  T RandomAndRemove(std::vector<T>& list) const {
    std::optional<T> taken = engine::Random::TakeAny(list);
    if (!taken) {
      engine::Log::Error("getrandom list is null");
      return T{};
    }
    return std::move(*taken);
  }
  int Lerp(int a, int b, float t) const;
  int64_t Lerp(int64_t a, int64_t b, float t) const;
  // Calls `callBack` after `delayTime` seconds of game time.
  void DelayCallBack(std::function<void()> callBack, float delayTime) const;
};

}  // namespace rw
