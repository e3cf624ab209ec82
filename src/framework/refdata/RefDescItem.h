#pragma once

#include <span>
#include <string>

#include "framework/refdata/DescItemType.h"
#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/WorldType.h"

namespace rw {

// For one kind of item, the language-table key of its description in each kind of world.
struct RefDescItem : RefRow<RefDescItem, DescItemType> {
  static constexpr const char* kKeyColumn = "DescItemType";

  rw::DescItemType DescItemType{};
  std::string Normal;
  std::string Glacier;
  std::string Fantasy;
  std::string Science;
  std::string Maple;
  std::string Magma;

  // The description key of `type` in the current world.
  static std::string GetDesc(rw::DescItemType type);
  // The description key of `type` in a world of kind `worldType`; the empty text, after logging
  // "Not found desc item:" with the type's name, when there is no row or the kind has no column.
  static std::string GetDesc(rw::DescItemType type, WorldType worldType);

  static std::span<const RefColumn<RefDescItem>> Columns() {
    static constexpr RefColumn<RefDescItem> columns[] = {
        Column<&RefDescItem::DescItemType>("DescItemType"),
        Column<&RefDescItem::Normal>("Normal"),
        Column<&RefDescItem::Glacier>("Glacier"),
        Column<&RefDescItem::Fantasy>("Fantasy"),
        Column<&RefDescItem::Science>("Science"),
        Column<&RefDescItem::Maple>("Maple"),
        Column<&RefDescItem::Magma>("Magma"),
    };
    return columns;
  }

 private:
  // This row's key for `worldType`, or nullptr for a kind without a column.
  const std::string* TextFor(WorldType worldType) const;
};

}  // namespace rw
