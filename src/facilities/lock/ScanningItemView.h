// One scanner gate in the scene: its devices glow while a boat is scanned, and it pays once per boat.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class ScanningSpotInfo;

class ScanningItemView {
 public:
  static constexpr float SCANNER_COLOR_DURATION = 0.2f;
  static constexpr const char* SCANNING_COLOR = "#FFF262A8";
  static constexpr const char* IDLE_COLOR = "#61FFF4A8";

  ScanningItemView() = default;
  ScanningItemView(const ScanningItemView&) = delete;
  ScanningItemView& operator=(const ScanningItemView&) = delete;

  void SetData(engine::GameObject* itemGO, ScanningSpotInfo* info);
  void Clear();
  // Device `scannerIndex` (the lane's place under its scanner) glows, or turns idle.
  void ChangeScannerState(int scannerIndex, bool isStart);
  void GainOnce();
  bool IsBound() const { return info != nullptr; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  ScanningSpotInfo* info = nullptr;
  engine::Ref<engine::Transform> moneyPoint;
  engine::Ref<engine::Transform> scannerRoot;
};

}  // namespace rw
