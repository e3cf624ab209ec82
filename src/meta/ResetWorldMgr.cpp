#include "meta/ResetWorldMgr.h"

#include "facilities/factory/FactoryUpgradeMgr.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/port/PortMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "meta/CEOMgr.h"
#include "meta/GuideMgr.h"
#include "world/BuildMgr.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw {

void ResetWorldMgr::Init() {
  Send::RegisterMsg(SendType::ResetWorld, BroadcastCallBack::Of<&ResetWorldMgr::ResetWorld>(this));
}

void ResetWorldMgr::Clear() {
  Send::UnregisterMsg(SendType::ResetWorld, BroadcastCallBack::Of<&ResetWorldMgr::ResetWorld>(this));
}

// The managers that empty their maps here build them again on ResetFinishInit, from the values
// their resets saved; the world list is already rebuilt by then.
void ResetWorldMgr::ResetWorld(const MsgArgs&) {
  GuideMgr::Instance().ResetAll();
  CurrencyMgr::Instance().ResetAll();
  CEOMgr::Instance().Reset();
  UpgradeMgr::Instance().Reset();
  PortMgr::Instance().Reset();
  PullMgr::Instance().Reset();
  LadderBoatMgr::Instance().Reset();
  FactoryUpgradeMgr::Instance().Reset();
  BuildMgr::Instance().Reset();
  WorldMgr::Instance().ResetAllInfo();
  Send::SendMsg(SendType::ResetFinishInit);
  // As at start-up, the new world models read their facility values from the rebuilt lists before
  // the scene is built from them.
  Send::SendMsg(SendType::RefreshWorldData);
  Send::SendMsg(SendType::RefreshWorld);
}

}  // namespace rw
