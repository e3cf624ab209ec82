/*
 * Keeps curRank, the tow boats' model rank, in step with the current world's upgrade levels. It is
 * worked out at Init, after a reset or a world change, and after each Speed or Profit purchase.
 * Only a purchase that changes the rank opens UPBoatWindow and sends SetPullBoatUp.
 */
#include "facilities/lock/PullMgr.h"

#include "framework/WindowMgr.h"
#include "ui/UPBoatWindow.h"

namespace rw {

void PullMgr::Init() {
  InitDic();
  curRank = GetModelRank();
  InitMsg();
}

void PullMgr::InitMsg() {
  // The base registers first; OnResetFinishInit relies on the shared handler having run before it.
  UpgradeListMgr::InitMsg();
  Send::RegisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&PullMgr::OnResetFinishInit>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&PullMgr::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&PullMgr::OnPullUpgrade>(this));
}

void PullMgr::ClearMsg() {
  UpgradeListMgr::ClearMsg();
  Send::UnregisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&PullMgr::OnResetFinishInit>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&PullMgr::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&PullMgr::OnPullUpgrade>(this));
}

bool PullMgr::CanUpgrade() const {
  const auto list = GetCurList();
  return std::any_of(list.begin(), list.end(), [](const PullItemInfo* item) { return item->CanUpgrade(); });
}

int PullMgr::GetModelRank() const {
  int sum = 0;
  for (const PullItemInfo* item : GetCurList()) {
    if (item->Type() != PullType::Count) sum += item->Level();
  }
  // Speed 6 and Profit 5 sum to 11, which is not below 10 but is below 20, so the rank is 2.
  if (sum < 4) return 0;
  if (sum < 10) return 1;
  if (sum < 20) return 2;
  if (sum < 30) return 3;
  return 4;
}

// Runs after the shared handler has rebuilt the lists.
void PullMgr::OnResetFinishInit(const MsgArgs&) { curRank = GetModelRank(); }

void PullMgr::OnChangeFinish(const MsgArgs&) { curRank = GetModelRank(); }

void PullMgr::OnPullUpgrade(const MsgArgs& args) {
  // Count is left out of the summed levels, so buying a boat cannot change the rank.
  if (ArgAt<PullType>(args, 0) == PullType::Count) return;
  const int rank = GetModelRank();
  if (rank == curRank) return;
  // Stored before the window opens and the message goes out, so whatever reads curRank then finds
  // the new rank.
  curRank = rank;
  WindowMgr::Instance().OpenWindow<UPBoatWindow>();
  Send::SendMsg(SendType::SetPullBoatUp, {curRank});
}

}  // namespace rw
