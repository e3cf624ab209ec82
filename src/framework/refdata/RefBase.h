#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/refdata/RowError.h"
#include "framework/refdata/RowText.h"
#include "types/EnumNames.h"

namespace rw {

// Base of every configuration row type. While a row is being converted its text map sits in the
// class-wide `lineValue`, from which the typed getters read their column:
// - GetInt, GetFloat: en-US numbers; an empty cell or text that is no number reads as 0, silently.
// - GetString: the cell text.
// - GetBool: "true" or "false" in any letter case; an empty cell reads as false, other text is
//   logged like a missing column (with the text) and reads as false.
// - GetEnum: a member name in any letter case or a member's number; other text is logged and reads
//   as the member of value 0, an empty cell reads as it silently.
// - GetStrictEnum (exact member name or a member's number) and GetStrictDouble (en-US number)
//   fail the whole row on anything else, the empty text included.
// A column the table lacks is logged; it then reads as 0 or the empty text, except for GetEnum,
// whose row fails.
class RefBase {
 public:
  // The row number the loader gave this row; it names the row in log messages.
  int line = 0;

  static void ClearData() { lineValue = nullptr; }

  int GetInt(std::string_view column) const;
  float GetFloat(std::string_view column) const;
  std::string GetString(std::string_view column) const;
  bool GetBool(std::string_view column) const;
  double GetStrictDouble(std::string_view column) const;

  template <class E>
  E GetEnum(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (cell == nullptr) throw RowError("column " + std::string(column) + " is missing");
    if (cell->empty()) return static_cast<E>(0);
    if (auto parsed = EnumParseIgnoreCase<E>(*cell)) return *parsed;
    engine::Log::Error("字段名" + std::string(column) + ":填写错误 " + engine::TypeName<E>() + "枚举不存在" +
                       *cell + "这个值, 将返回一个默认值");
    return static_cast<E>(0);
  }

  template <class E>
  E GetStrictEnum(std::string_view column) const {
    std::string text = GetString(column);
    if (auto parsed = EnumParse<E>(text)) return *parsed;
    throw RowError(std::string(column) + ": \"" + text + "\" is no member of " + engine::TypeName<E>());
  }

 protected:
  void LoadByLine(std::string_view typeName, const RowText& row, int rowLine) {
    lineValue = &row;
    line = rowLine;
    typeName_ = typeName;
  }

 private:
  // The cell of `column` in the row being read; nullptr, after the missing-column error, when the
  // table has no such column.
  const std::string* Cell(std::string_view column) const;
  // "表"RefWorld"：第3行第Name列数据填写错误: <text>".
  void LogColumnError(std::string_view column, std::string_view text) const;

  static inline const RowText* lineValue = nullptr;
  std::string_view typeName_;
};

}  // namespace rw
