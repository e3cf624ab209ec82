/*
 * Shows one scanner gate and pays its gain. SetData binds a pooled object to a ScanningSpotInfo
 * and listens to gainOnce, which makes GainOnce credit the coins and show the amount.
 * ChangeScannerState fades one device between the scanning and idle colours. Clear ends the fades
 * and the subscription before the object returns to the pool.
 */
#include "facilities/lock/ScanningItemView.h"

#include <functional>

#include "actors/items/GainProxy.h"
#include "engine/scene/Shape.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "facilities/common/Payment.h"
#include "facilities/lock/ScanningSpotInfo.h"
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"

namespace rw {

using engine::GameObject;
using engine::Shape;
using engine::Transform;

namespace {

// Every shape under `root`, hidden ones included.
void ForEachShape(Transform* root, const std::function<void(Shape&)>& apply) {
  if (Shape* shape = root->gameObject()->GetComponent<Shape>()) apply(*shape);
  // Goes down the whole tree, so a device may be a single shape or a group of nested ones.
  for (int i = 0; i < root->childCount(); ++i) ForEachShape(root->GetChild(i), apply);
}

}  // namespace

void ScanningItemView::SetData(GameObject* itemGO_, ScanningSpotInfo* info_) {
  // Releases an earlier binding first, so the old spot no longer calls this view and its object is
  // recycled.
  Clear();
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  moneyPoint = root->Find("MoneyPoint");
  scannerRoot = root->Find("Device");
  if (Transform* devices = scannerRoot.get()) {
    // Needs scannerRoot, which ChangeScannerState reads to find the device.
    for (int i = 0; i < devices->childCount(); ++i) ChangeScannerState(i, false);
  }
  info_->gainOnce.Add(this, [this] { GainOnce(); });
}

void ScanningItemView::ChangeScannerState(int scannerIndex, bool isStart) {
  Transform* devices = scannerRoot.get();
  if (devices == nullptr || scannerIndex < 0 || scannerIndex >= devices->childCount()) return;
  const engine::Color target = ToolMgr::Instance().HexToColor(isStart ? SCANNING_COLOR : IDLE_COLOR);
  ForEachShape(devices->GetChild(scannerIndex), [target](Shape& shape) {
    // Stops a fade still running, or two tweens would write the same colour when a boat leaves
    // within 0.2 seconds of arriving.
    engine::Tweens::KillAll(&shape);
    // The tween holds a reference to the shape and has it as its target, which is how KillAll
    // finds it later.
    engine::Tweens::To([&shape] { return shape.color; }, [&shape](engine::Color c) { shape.color = c; },
                       target, SCANNER_COLOR_DURATION)
        ->SetTarget(&shape);
  });
}

void ScanningItemView::GainOnce() {
  const double gain = info->OnceGain();
  if (!IsPayable(gain)) return;
  // Credited before the point and text are looked up, so a missing MoneyPoint or pool object costs
  // only the floating number.
  CurrencyMgr::Instance().AddCoin(gain);
  const Transform* point = moneyPoint.get();
  if (point == nullptr) return;
  if (GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false)) {
    text->transform()->SetPosition(point->position());
    if (auto* shown = text->GetComponent<GainProxy>()) shown->SetTextNoDouble(gain, 1, 1);
  }
}

void ScanningItemView::Clear() {
  // Kept in a local because itemGO is emptied before the object is recycled on the last line.
  GameObject* go = itemGO.get();
  if (info == nullptr) return;
  info->gainOnce.Remove(this);
  if (Transform* devices = scannerRoot.get()) {
    const engine::Color idle = ToolMgr::Instance().HexToColor(IDLE_COLOR);
    ForEachShape(devices, [idle](Shape& shape) {
      engine::Tweens::KillAll(&shape);
      // Set at once rather than faded, since a tween would go on running on an object already back
      // in the pool.
      shape.color = idle;
    });
  }
  info = nullptr;
  itemGO = nullptr;
  moneyPoint = nullptr;
  scannerRoot = nullptr;
  if (go != nullptr) ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
