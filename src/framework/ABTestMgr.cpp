/*
 * Sets the A/B group and writes it to LocalSave under AB_GROUP_ID.
 */
#include "framework/ABTestMgr.h"

#include "framework/LocalSave.h"

namespace rw {

void ABTestMgr::SetABGroupId(int value) {
  m_ABGroupId = value;
  LocalSave::SetInt(AB_GROUP_ID, value);
}

}  // namespace rw
