/*
 * Rescans the path graph when the bus sends StartBattle or ChangeFinish. Awake must take the graph
 * before it registers the handlers, because ScanOnce does nothing while `ai` is null.
 */
#include "framework/AMgr.h"

#include "engine/scene/GameObject.h"
#include "framework/Send.h"

namespace rw {

void AMgr::Awake() {
  ai = GetComponent<engine::PathGraph>();
  InitMsg();
}

void AMgr::InitMsg() {
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&AMgr::ScanOnce>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&AMgr::ScanOnce>(this));
}

// The handlers built here equal the registered ones, since equality compares target and method
// only.
void AMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&AMgr::ScanOnce>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&AMgr::ScanOnce>(this));
}

void AMgr::Clear() { ClearMsg(); }

void AMgr::ScanOnce(const MsgArgs& /*args*/) {
  if (ai) ai->Scan();
}

}  // namespace rw
