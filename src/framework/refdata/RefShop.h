/*
 * Describes the shop table, pairing each field with the column that fills it and opening the
 * base's logged lookup by item id to callers.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/ItemType.h"
#include "types/UnLockType.h"

namespace rw {

// One shop item: how it is unlocked, its kind, price, value and text.
struct RefShop : RefRow<RefShop, int> {
  static constexpr const char* kKeyColumn = "ItemId";

  int ItemId = 0;
  // Both enum types need the rw:: prefix, because each field hides the type of the same name
  // inside this struct.
  rw::UnLockType UnLockType{};
  rw::ItemType ItemType{};
  int Param = 0;
  int Value = 0;
  std::string Desc;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefShop>> Columns() {
    static constexpr RefColumn<RefShop> columns[] = {
        Column<&RefShop::ItemId>("ItemId"),     Column<&RefShop::UnLockType>("UnLockType"),
        Column<&RefShop::ItemType>("ItemType"), Column<&RefShop::Param>("Param"),
        Column<&RefShop::Value>("Value"),       Column<&RefShop::Desc>("Desc"),
    };
    return columns;
  }
};

}  // namespace rw
