/*
 * Threads every saved field onto one shared linked list as it is constructed and takes it off as
 * it is destroyed.
 */
#include "framework/SavedField.h"

namespace rw {

SavedFieldBase::SavedFieldBase(std::string key) : m_key(std::move(key)), m_prev(s_last) {
  (s_last != nullptr ? s_last->m_next : s_first) = this;
  s_last = this;
}

// Without a neighbour on one side, that end of the list moves instead.
SavedFieldBase::~SavedFieldBase() {
  (m_prev != nullptr ? m_prev->m_next : s_first) = m_next;
  (m_next != nullptr ? m_next->m_prev : s_last) = m_prev;
}

std::vector<SavedFieldBase*> SavedFieldBase::All() {
  std::vector<SavedFieldBase*> fields;
  for (SavedFieldBase* field = s_first; field != nullptr; field = field->m_next) fields.push_back(field);
  return fields;
}

}  // namespace rw
