/*
 * Resolves an item kind and a world kind to a description key: the row is found by item kind, then
 * the world kind picks one of its text fields.
 */
#include "framework/refdata/RefDescItem.h"

#include "engine/core/Log.h"
#include "framework/FrameworkHooks.h"

namespace rw {

const std::string* RefDescItem::TextFor(WorldType worldType) const {
  switch (worldType) {
    case WorldType::Normal:
      return &Normal;
    case WorldType::Glacier:
      return &Glacier;
    case WorldType::Fantasy:
      return &Fantasy;
    case WorldType::Science:
      return &Science;
    case WorldType::Maple:
      return &Maple;
    case WorldType::Magma:
      return &Magma;
    // This kind has no text field, so GetDesc logs an error and returns an empty text for it.
    case WorldType::Ladder:
      return nullptr;
  }
  // Reached only by a value outside the cases above.
  return nullptr;
}

std::string RefDescItem::GetDesc(rw::DescItemType type) {
  // The world is read at each call, so a result kept across a world change may be out of date.
  return GetDesc(type, FrameworkHooks::Instance().curWorldType());
}

std::string RefDescItem::GetDesc(rw::DescItemType type, WorldType worldType) {
  const RefDescItem* row = cacheMap().Find(type);
  // A missing row and a missing column both become nullptr and share one error path; a field that
  // is merely empty is returned without a log.
  const std::string* text = row != nullptr ? row->TextFor(worldType) : nullptr;
  if (text == nullptr) {
    engine::Log::Error("Not found desc item:" + EnumName(type));
    return {};
  }
  return *text;
}

}  // namespace rw
