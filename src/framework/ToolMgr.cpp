/*
 * Formats amounts, times and colours as short text, parses colours, and hands curve, rotation,
 * random and raycast work to the engine's routines. The methods are const and share no fields, so
 * they need no order of calls. ACNum builds its text from Fixed, StripTrailingZeros and GetUnit,
 * while HexToColor rests on ParseHtmlColor. Several methods answer input they can't use with a
 * fallback such as empty text, a clear colour or zero.
 */
#include "framework/ToolMgr.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Bezier.h"
#include "engine/core/Geometry.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/NumberText.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/HexColor.h"
#include "engine/ui/EventSystem.h"
#include "framework/CoDelegator.h"
#include "framework/refdata/RefUnits.h"

namespace rw {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Invariant-culture text of `value` with 0 to 2 decimals, as the patterns "#0", "#0.0" and "#0.00"
// give it: the value is taken to 15 significant digits first, then rounded on those decimal digits
// with ties away from zero.
std::string Fixed(double value, int decimals) {
  // `decimals` indexes this table unchecked, so it has to be 0, 1 or 2.
  static constexpr std::string_view kFormats[] = {"F0", "F1", "F2"};
  std::string text;
  engine::FormatDouble(value, kFormats[decimals], text);
  return text;
}

// "1.50" gives "1.5", "120.0" gives "120"; a lone "0" stays.
void StripTrailingZeros(std::string& text) {
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  // The zeros stop at the point, which then goes as well: "120.0" becomes "120." and then "120".
  if (text.size() > 1 && text.back() == '.') text.pop_back();
}

// The colour keywords of HTML.
std::optional<std::string_view> NamedColor(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"black", "#000000"},  {"silver", "#C0C0C0"}, {"gray", "#808080"},   {"white", "#FFFFFF"},
      {"maroon", "#800000"}, {"red", "#FF0000"},    {"purple", "#800080"}, {"fuchsia", "#FF00FF"},
      {"green", "#008000"},  {"lime", "#00FF00"},   {"olive", "#808000"},  {"yellow", "#FFFF00"},
      {"navy", "#000080"},   {"blue", "#0000FF"},   {"teal", "#008080"},   {"aqua", "#00FFFF"},
  };
  std::string lower(name);
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& [key, hex] : kNames) {
    if (key == lower) return hex;
  }
  return std::nullopt;
}

// Text without a leading "#" is taken only as a colour name, so the output of ColorToHex needs a
// "#" in front before it can be parsed here.
std::optional<Color> ParseHtmlColor(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '#') {
    std::optional<std::string_view> named = NamedColor(text);
    return named ? engine::ParseHexColor(*named) : std::nullopt;
  }
  if (text.size() == 4 || text.size() == 5) {
    // The short forms "#RGB" and "#RGBA" double every digit.
    std::string wide = "#";
    // "#F80" becomes "#FF8800", and "#F80C" becomes "#FF8800CC".
    for (char digit : std::string_view(text).substr(1)) wide.append(2, digit);
    return engine::ParseHexColor(wide);
  }
  return engine::ParseHexColor(text);
}

// The parameters are taken by value so that the coroutine frame owns them during the wait;
// references could dangle by the time it resumes.
engine::Routine WaitAndCall(std::function<void()> callBack, float delayTime) {
  co_await engine::WaitForSeconds{delayTime};
  if (callBack) callBack();
}

}  // namespace

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) const {
  // Dividing by 1000 never brings NaN or an infinity below the limit: they show as their own text.
  if (!std::isfinite(num)) return engine::DoubleToText(num);
  // With unitCount 3 the limit is 1000, so 1234567 is divided twice to 1.234567 and gives "1.23"
  // plus the suffix for 2. A negative amount is below the limit at once and is written out in
  // full.
  const double limit = std::pow(10.0, unitCount);
  if (num < limit) return Fixed(num, getFloat ? 1 : 0);
  int divisions = 0;
  do {
    num /= 1000;
    ++divisions;
  } while (num >= limit);
  const int firstDecimal = static_cast<int>((num - std::floor(num)) * 10);
  // Below 100 two decimals are kept. From 100 on there is one, and only if the first decimal digit
  // isn't 0: 250.37 gives "250.4", while 250.04 gives "250".
  const int decimals = num < 100 ? 2 : firstDecimal != 0 ? 1 : 0;
  std::string text = Fixed(num, decimals);
  // Only text with a decimal point may be stripped, as "120" would turn into "12". Rounding can
  // still leave a zero here: 250.98 becomes "251.0" and then "251".
  if (decimals > 0) StripTrailingZeros(text);
  text += GetUnit(divisions);
  return text;
}

std::string ToolMgr::GetUnit(int Units) const {
  if (Units < 1 || RefUnits::cacheMap().size() <= static_cast<std::size_t>(Units)) return "";
  // Steps count from 1 but the lookup from 0, so one division by 1000 reads reference 0.
  const RefUnits* row = RefUnits::GetRef(Units - 1);
  return row != nullptr ? row->Part : "";
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const {
  // Only an exact 0 gives the dashes; 0.4 is cut to 0 seconds below and shows "00:00".
  if (_second == 0 && !containZero) return "--:--";
  // A countdown past its end (or NaN) shows 0 and one past the int range its largest value,
  // rather than the garbage a bare truncation gives.
  const double kept = std::isnan(_second) ? 0.0 : std::clamp<double>(_second, 0.0, INT_MAX);
  // The clamp above works in double because a float would round INT_MAX up to 2147483648, which
  // this cast can't hold.
  const int s = static_cast<int>(kept);
  const int m = s / 60;
  const int r = s % 60;
  // 599 s is 9:59, the last time with a one-digit minute: 75 gives "01:15", 600 gives "10:00".
  std::string text = s <= 599 ? "0" : "";
  text += engine::IntToText(m);
  text += r <= 9 ? ":0" : ":";
  text += engine::IntToText(r);
  return text;
}

Color ToolMgr::HexToColor(const std::string& hex) const {
  if (std::optional<Color> parsed = ParseHtmlColor(hex)) return *parsed;
  engine::Log::Error("Hex " + hex + " To Color Failed!");
  // A valid "#00000000" gives this same colour, so a caller can tell a failure only by the log.
  return Color::clear();
}

std::string ToolMgr::ColorToHex(Color color) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (float channel : {color.r, color.g, color.b}) {
    // Clamping keeps the value in 0..255, so both digit lookups stay inside the table. A channel
    // of 0.5 is 127.5, rounds to 128 and gives "80".
    const int byte = static_cast<int>(std::lround(engine::Mathf::Clamp01(channel) * 255.0f));
    text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  }
  return text;
}

// Only the first character changes, not each word: "abc def" gives "Abc def". Empty text comes
// back empty.
std::string ToolMgr::UpperFirstWord(const std::string& value) const {
  std::string text = value;
  if (!text.empty()) {
    const auto first = static_cast<unsigned char>(text.front());
    if (std::isalnum(first) || first == '_') text.front() = static_cast<char>(std::toupper(first));
  }
  return text;
}

Vector3 ToolMgr::GetNRankBezierPoint(const std::vector<Vector3>& pointList, float t) const {
  return engine::Bezier::Point(pointList, t);
}

std::vector<Vector3> ToolMgr::NRankBezier(const std::vector<Vector3>& pointList, int verTexCount) const {
  return engine::Bezier::Path(pointList, verTexCount);
}

Vector3 ToolMgr::GetPoint(Vector3 startPoint, Vector3 midPoint, Vector3 endPoint, float t) const {
  return engine::Bezier::QuadraticPoint(startPoint, midPoint, endPoint, t);
}

std::vector<Vector3> ToolMgr::Bezier(Vector3 startPoint, Vector3 midPoint, Vector3 endPoint,
                                     float vertexCount) const {
  return engine::Bezier::QuadraticPath(startPoint, midPoint, endPoint, vertexCount);
}

Vector3 ToolMgr::GetRotPos(Vector3 pos1, Vector3 centerPos, float angle, bool yAxis) const {
  return yAxis ? engine::Geometry::TurnAboutVertical(pos1, centerPos, angle)
               : engine::Geometry::TurnInXYPlane(pos1, centerPos, angle);
}

float ToolMgr::FixAngle(float angle) const { return engine::Geometry::FoldAngle(angle); }

std::vector<Vector2> ToolMgr::GetCirclePoint(Vector2 center, float r, int count) const {
  return engine::Geometry::CirclePoints(center, r, count);
}

Vector3 ToolMgr::GetScreenPos(Vector3 worldPos) const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return Vector3::zero();
  const Vector3 viewport = camera->WorldToViewportPoint(worldPos);
  const auto width = static_cast<float>(engine::Screen::width);
  const auto height = static_cast<float>(engine::Screen::height);
  // Both axes are scaled by 750 / width, which keeps the aspect ratio. On a 1080 x 1920 screen the
  // centre (0.5, 0.5) gives x 375 and y about 666.7.
  return {viewport.x * 750.0f, viewport.y * height * 750.0f / width, 0};
}

std::optional<Vector3> ToolMgr::RayToPoint(Vector3 pos, float RAY_DIS, const std::string& layerName,
                                           const engine::Camera* camera) const {
  if (camera == nullptr) return std::nullopt;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(pos), hit, RAY_DIS,
                                engine::LayerMask::GetMask(layerName))) {
    return std::nullopt;
  }
  return hit.point;
}

bool ToolMgr::CheckClickOnUI() const {
  const engine::EventSystem* events = engine::EventSystem::current();
  // Without a current event system, nothing counts as interface and the answer is false.
  return events != nullptr && !events->RaycastAll(engine::Input::mousePosition()).empty();
}

int ToolMgr::RangeWithMax(int min, int max) const { return engine::Random::RangeInclusive(min, max); }

int ToolMgr::Range(int min, int max) const { return engine::Random::Range(min, max); }

bool ToolMgr::RangeTrueOrFalse() const { return engine::Random::value() >= 0.5f; }

int ToolMgr::RandomRange(const std::vector<int>& list) const {
  if (list.empty()) {
    engine::Log::Error("getrandom list is null");
    return 0;
  }
  // A single entry has no upper bound to read at list[1]. Entries after the second are ignored:
  // [3, 7, 20] draws from 3 to 7.
  if (list.size() == 1) return list[0];
  return RangeWithMax(list[0], list[1]);
}

int ToolMgr::Lerp(int a, int b, float t) const {
  return static_cast<int>(engine::Mathf::LerpTruncated(a, b, t));
}

int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) const { return engine::Mathf::LerpTruncated(a, b, t); }

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) const {
  // This returns at once and gives back no handle to cancel the call, so whatever `callBack`
  // captures must still be valid when the delay ends.
  CoDelegator::StartRoutine(WaitAndCall(std::move(callBack), delayTime));
}

}  // namespace rw
