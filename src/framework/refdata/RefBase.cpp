/*
 * Reads typed values out of the row being converted. The getters look their column up through Cell
 * in the class-wide row set by LoadByLine, so they work on one row at a time, between LoadByLine
 * and ClearData. The lenient getters fall back to a default, while GetStrictDouble throws and so
 * drops the row.
 */
#include "framework/refdata/RefBase.h"

#include <cmath>
#include <limits>

#include "engine/core/IgnoreCase.h"
#include "engine/core/NumberText.h"

namespace rw {
namespace {

// Doubles from here on are nearer to infinity than to the largest float.
constexpr double kFloatOverflow = 0x1.ffffffp127;

float ToFloat(double value) {
  // Catches values a float cannot hold before the cast: 1e39 becomes infinity and -1e39 minus
  // infinity, while 1.5 goes on to the plain cast.
  if (std::fabs(value) >= kFloatOverflow) return std::copysign(std::numeric_limits<float>::infinity(), value);
  return static_cast<float>(value);
}

}  // namespace

void RefBase::LogColumnError(std::string_view column, std::string_view text) const {
  engine::Log::Error("表\"" + std::string(typeName_) + "\"：第" + engine::IntToText(line) + "行第" +
                     std::string(column) + "列数据填写错误: " + std::string(text));
}

const std::string* RefBase::Cell(std::string_view column) const {
  const std::string* cell = lineValue != nullptr ? lineValue->Find(column) : nullptr;
  if (cell == nullptr) LogColumnError(column, {});
  return cell;
}

int RefBase::GetInt(std::string_view column) const {
  const std::string* cell = Cell(column);
  int value = 0;
  if (cell == nullptr || !engine::TryParseInt(*cell, value)) return 0;
  return value;
}

float RefBase::GetFloat(std::string_view column) const {
  const std::string* cell = Cell(column);
  double value = 0;
  if (cell == nullptr || !engine::TryParseDouble(*cell, value)) return 0;
  return ToFloat(value);
}

std::string RefBase::GetString(std::string_view column) const {
  const std::string* cell = Cell(column);
  return cell != nullptr ? *cell : std::string();
}

bool RefBase::GetBool(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (cell == nullptr || cell->empty()) return false;
  if (engine::EqualsIgnoreCase(*cell, "true")) return true;
  // "TRUE" has returned above; "1" is logged here and reads as false.
  if (!engine::EqualsIgnoreCase(*cell, "false")) LogColumnError(column, *cell);
  return false;
}

double RefBase::GetStrictDouble(std::string_view column) const {
  // A missing column arrives here as empty text, so it is logged and then fails the parse like an
  // empty cell.
  std::string text = GetString(column);
  double value = 0;
  if (!engine::TryParseDouble(text, value)) {
    throw RowError(std::string(column) + ": \"" + text + "\" is not a number");
  }
  return value;
}

}  // namespace rw
