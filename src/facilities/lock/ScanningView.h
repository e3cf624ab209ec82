// The scanner gates of a lock world in the scene, bound to the world's scanners.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/lock/ScanningItemView.h"
#include "ui/SpotUnlockUI.h"

namespace rw {

class ScanningInfo;

// Made once and reused for every lock world: a scanner object for every open scanner, and the one
// unlock button standing over the scanner that waits for its ad.
class ScanningView {
 public:
  ScanningView();
  ScanningView(const ScanningView&) = delete;
  ScanningView& operator=(const ScanningView&) = delete;

  void SetData(engine::GameObject* itemGO, ScanningInfo* info);
  void InitView();
  void Clear();
  void CreateView(bool isInit, int index);
  // The unlock button goes to the scanner waiting for its ad, shown once the dam has more than
  // three floors open.
  void RefreshUnlockUI();
  void EnableUI() { RefreshUnlockUI(); }
  void StartBattle() { unlockUI.StartBattle(); }
  // A boat of lane `lineIndex` starts or ends its scan: the lane's device of an open scanner glows.
  void ChangeScanningState(int lineIndex, bool isStart);
  engine::Vector3 GetScanningPointByIndex(int index) const;
  const ScanningItemView& ItemView(int index) const { return *viewList.at(index); }
  const ScanningUnlockUI& UnlockUI() const { return unlockUI; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  ScanningInfo* info = nullptr;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> uiPointRoot;
  engine::Ref<engine::Transform> scanningRoot;
  ScanningUnlockUI unlockUI;
  std::array<std::unique_ptr<ScanningItemView>, 3> viewList;
};

}  // namespace rw
