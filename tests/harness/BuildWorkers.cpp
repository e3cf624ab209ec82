/*
 * Broadcasts the recycle message first and clears the people manager only afterwards.
 */
#include "harness/BuildWorkers.h"

#include "actors/PeopleMgr.h"
#include "framework/Send.h"

namespace rw::test {

void DismissBuildWorkers() {
  Send::SendMsg(SendType::RecycleAllPeople);
  PeopleMgr::Instance().Clear();
}

}  // namespace rw::test
