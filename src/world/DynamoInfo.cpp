/*
 * Builds the generators of one world and passes the frame, clear, reset and refresh calls on to
 * them. It also decides when a locked one is offered, either after a purchase or when a dam floor
 * opens. Both ways end in Offer, which changes the state before it announces the index, so
 * listeners already see the generator as waiting.
 */
#include "world/DynamoInfo.h"

#include "framework/refdata/RefDynamo.h"

namespace rw {

DynamoInfo::DynamoInfo(int worldIndex_) : worldIndex(worldIndex_) {
  for (int i = 0; i < MAX_DYNAMO; ++i) infoList.push_back(std::make_unique<DynamoItemInfo>(worldIndex, i));
}

void DynamoInfo::Update() {
  for (auto& item : infoList) item->Update();
}

void DynamoInfo::Clear() {
  for (auto& item : infoList) item->Clear();
}

void DynamoInfo::ResetAll() {
  for (auto& item : infoList) item->ResetAll();
}

void DynamoInfo::RefreshData() {
  for (auto& item : infoList) item->RefreshData();
}

int DynamoInfo::GetUnlockCount() const {
  int count = 0;
  for (const auto& item : infoList) {
    if (item->State() == UnlockState::Unlock) ++count;
  }
  return count;
}

void DynamoInfo::Offer(DynamoItemInfo& item) {
  item.SetState(UnlockState::WaitUnlock);
  createNewAction(item.curIndex);
}

void DynamoInfo::SetToWait(int index) {
  // Comes before the range check, so buying the last generator (index 2) still refreshes the
  // coils.
  refreshCoilAction();
  if (index < 0 || index > 1) return;
  DynamoItemInfo& next = *infoList[index + 1];
  // Only a generator not offered yet is offered; one already bought keeps its state.
  if (next.State() == UnlockState::Lock && next.CheckCanWait()) Offer(next);
}

void DynamoInfo::CheckNextWait(int count) {
  for (auto& item : infoList) {
    if (item->State() != UnlockState::Lock || item->refDynamo == nullptr ||
        item->refDynamo->UnlockIndex != count) {
      continue;
    }
    // With one generator running, generator 2 stops here (1 < 2); SetToWait(1) can offer it later.
    if (GetUnlockCount() < item->curIndex) return;
    Offer(*item);
  }
}

void DynamoInfo::CollectAll() {
  for (auto& item : infoList) {
    if (item->State() == UnlockState::Unlock) item->TryCollect();
  }
}

}  // namespace rw
