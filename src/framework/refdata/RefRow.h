#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefMap.h"

namespace rw {

// The shared part of every row type `Row` keyed by `TKey`. `Row` names its key column in
// `kKeyColumn` and lists its columns, in reading order, in `Columns()`; loading a row reads them
// in that order.
template <class Row, class TKey>
class RefRow : public RefBase {
 public:
  using KeyType = TKey;
  using Map = RefMap<TKey, Row>;

  // The rows of this type, filled by the table loader at start-up and only read afterwards.
  static Map& cacheMap() { return engine::PlainSingletonStorage<Map>::Get(); }

  static std::string_view GetFirstKeyName() { return Row::kKeyColumn; }

  void LoadByLine(const RowText& row, int rowLine) {
    RefBase::LoadByLine(TypeName(), row, rowLine);
    for (const RefColumn<Row>& column : Row::Columns()) column.read(static_cast<Row&>(*this), column.name);
  }

  // "RefWorld".
  static const std::string& TypeName() {
    static const std::string name = engine::TypeName<Row>();
    return name;
  }
  // The table's resource name: the type name without "Ref", in lower case ("world").
  static const std::string& TableName() {
    static const std::string name = [] {
      std::string lower = TypeName().substr(3);
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return lower;
    }();
    return name;
  }

 protected:
  // The standard lookup: the row stored under `key`, or nullptr after logging
  // "error <row type> key:<key>".
  static const Row* GetRef(TKey key) {
    static_assert(std::is_same_v<TKey, int>);
    const Row* row = cacheMap().Find(key);
    if (row == nullptr) engine::Log::Error("error " + TypeName() + " key:" + engine::IntToText(key));
    return row;
  }
};

}  // namespace rw
