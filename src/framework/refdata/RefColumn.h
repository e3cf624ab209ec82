#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace rw {

// One column of a row type: its name in the table and how its cell becomes the field.
template <class Row>
struct RefColumn {
  std::string_view name;
  void (*read)(Row& row, std::string_view column);
};

namespace refcolumn {

template <class T>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
  using Row = C;
  using Field = F;
};

template <auto Member>
using RowOf = typename MemberOf<decltype(Member)>::Row;
template <auto Member>
using FieldOf = typename MemberOf<decltype(Member)>::Field;

template <auto Member, bool Strict>
void Read(RowOf<Member>& row, std::string_view column) {
  using Field = FieldOf<Member>;
  if constexpr (std::is_enum_v<Field>) {
    if constexpr (Strict) {
      row.*Member = row.template GetStrictEnum<Field>(column);
    } else {
      row.*Member = row.template GetEnum<Field>(column);
    }
  } else if constexpr (std::is_same_v<Field, double>) {
    static_assert(Strict, "double columns are read strictly only");
    row.*Member = row.GetStrictDouble(column);
  } else {
    static_assert(!Strict, "only enum and double columns have a strict reading");
    if constexpr (std::is_same_v<Field, int>) {
      row.*Member = row.GetInt(column);
    } else if constexpr (std::is_same_v<Field, float>) {
      row.*Member = row.GetFloat(column);
    } else if constexpr (std::is_same_v<Field, bool>) {
      row.*Member = row.GetBool(column);
    } else {
      static_assert(std::is_same_v<Field, std::string>, "columns are int, float, bool, double, text or enum");
      row.*Member = row.GetString(column);
    }
  }
}

}  // namespace refcolumn

// A column read leniently: int, float, bool and text cells, enum cells by name in any letter case.
template <auto Member>
constexpr RefColumn<refcolumn::RowOf<Member>> Column(std::string_view name) {
  return {name, &refcolumn::Read<Member, false>};
}

// A column converted strictly, failing its row on a bad cell: an enum by exact member name, or a
// double.
template <auto Member>
constexpr RefColumn<refcolumn::RowOf<Member>> StrictColumn(std::string_view name) {
  return {name, &refcolumn::Read<Member, true>};
}

}  // namespace rw
