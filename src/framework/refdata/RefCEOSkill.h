#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/CEOSkillType.h"

namespace rw {

// One CEO skill: its kind, its description key (a format with {0}) and its bonus.
struct RefCEOSkill : RefRow<RefCEOSkill, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::CEOSkillType CEOSkillType{};
  std::string Desc;
  float Add = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefCEOSkill>> Columns() {
    static constexpr RefColumn<RefCEOSkill> columns[] = {
        Column<&RefCEOSkill::Index>("Index"),
        Column<&RefCEOSkill::CEOSkillType>("CEOSkillType"),
        Column<&RefCEOSkill::Desc>("Desc"),
        Column<&RefCEOSkill::Add>("Add"),
    };
    return columns;
  }
};

}  // namespace rw
