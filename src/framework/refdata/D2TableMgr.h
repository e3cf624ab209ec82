#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeName.h"
#include "framework/TextAsset.h"
#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefMap.h"
#include "framework/refdata/RowError.h"
#include "framework/refdata/TableInfo.h"
#include "types/EnumNames.h"

namespace rw {

// Turns table text into rows, and rows into row objects.
//
// Table text: lines are cut at line feeds, and empty pieces take no line number; a line that is
// only white space keeps its number but is skipped. Line `fieldLine` holds the TAB-separated
// column names; rows start at line `contentLine`, one TAB-separated cell per column, each cell
// trimmed. Missing cells read as empty text, cells past the last column are ignored. A row line
// without a TAB in a table of two or more columns is skipped, and so is a line whose first cell,
// as written, repeats an earlier row's.
class D2TableMgr {
 public:
  // The rows of `resource`; none when it is missing.
  static TableInfo LoadTable(const TextAsset* resource, int fieldLine, int contentLine);
  static TableInfo LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                   int contentLine);

  // Converts every row of `tableInfo` into `map`, numbering the rows from 3. A row that does not
  // convert is logged and left out; a key stored earlier is replaced in its place.
  template <class TKey, class TValue>
  static bool LoadByTable(RefMap<TKey, TValue>& map, const TableInfo& tableInfo) {
    int line = 3;
    for (const TableInfo::Row& row : tableInfo.rows) {
      try {
        LoadGenericLineBySelf(map, row.text, line);
      } catch (const RowError& error) {
        RefBase::ClearData();
        engine::Log::Error(error.what());
        engine::Log::Error(TValue::TableName() + "表第" + engine::IntToText(line) +
                           "行解析错误 字段填写错误或是枚举不存在或是存在空行");
      }
      ++line;
    }
    engine::Log::Info("LoadTable:<" + TValue::TableName() +
                      "> end !!! cnt:" + engine::IntToText(static_cast<int64_t>(map.size())));
    return true;
  }

  // Converts one row and stores it under its key; throws RowError when it does not convert.
  template <class TKey, class TValue>
  static void LoadGenericLineBySelf(RefMap<TKey, TValue>& map, const RowText& row, int line) {
    auto value = std::make_unique<TValue>();
    TKey key = ConvertKey<TKey>(row.Find(TValue::GetFirstKeyName()), TValue::GetFirstKeyName());
    value->LoadByLine(row, line);
    RefBase::ClearData();
    map.Store(std::move(key), std::move(value));
  }

 private:
  // An int key is an en-US integer, else 0; a text key is the cell, which must exist; an enum key
  // is a member name in any letter case or a member's number.
  template <class TKey>
  static TKey ConvertKey(const std::string* text, std::string_view column) {
    if constexpr (std::is_same_v<TKey, int>) {
      int key = 0;
      if (text == nullptr || !engine::TryParseInt(*text, key)) return 0;
      return key;
    } else if constexpr (std::is_same_v<TKey, std::string>) {
      if (text == nullptr) throw RowError("key column " + std::string(column) + " is missing");
      return *text;
    } else {
      static_assert(std::is_enum_v<TKey>, "keys are int, text or enum");
      if (text == nullptr) throw RowError("key column " + std::string(column) + " is missing");
      if (auto key = EnumParseIgnoreCase<TKey>(*text)) return *key;
      throw RowError("key " + std::string(column) + ": \"" + *text + "\" is no member of " +
                     engine::TypeName<TKey>());
    }
  }
};

}  // namespace rw
