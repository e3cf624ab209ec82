// libFuzzer target: any bytes as a configuration table, parsed and converted into row types with
// every kind of key and column. Nothing may crash, hang or break the maps' invariants.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefCEO.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefLadderBoat.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

template <class TValue>
void Convert(const rw::TableInfo& table) {
  rw::RefMap<typename TValue::KeyType, TValue> map;
  Check(rw::D2TableMgr::LoadByTable(map, table));
  Check(map.size() <= table.rows.size());
  for (const auto& entry : map) Check(map.Find(entry.key) == entry.row.get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  rw::TableInfo table = rw::D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
  std::unordered_set<std::string_view> firstCells;
  for (const rw::TableInfo::Row& row : table.rows) Check(firstCells.insert(row.firstCell).second);

  Convert<rw::RefWorld>(table);
  Convert<rw::RefUpgrade>(table);
  Convert<rw::RefCEO>(table);
  Convert<rw::RefLadderBoat>(table);
  Convert<rw::RefLanguage>(table);
  Convert<rw::RefDescItem>(table);

  // The header below the first row line: parsing stops at that line.
  Check(rw::D2TableMgr::LoadTableByText("fuzz", text, 3, 1).rows.empty());
  return 0;
}
