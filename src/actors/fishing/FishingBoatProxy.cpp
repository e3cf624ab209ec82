/*
 * Runs the collection boat's cycle from arrival to departure. BackToLoad sails it point by point
 * to the loading place, where a message turns box creation on; AddOffsetCount and AddBox then
 * count the boxes, and the last one aboard triggers DriveOut. offsetBox holds the boxes still on
 * their way and curBox those aboard, and Recycle clears both for the next use.
 */
#include "actors/fishing/FishingBoatProxy.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/common/RecycleChildren.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

// Seconds to cover the straight line from `from` to `to` at `speed`.
float LegTime(Vector3 from, Vector3 to, float speed) { return Vector3::Distance(from, to) / speed; }

}  // namespace

void FishingBoatProxy::Awake() { boxRoot = transform()->Find("BoxRoot"); }

void FishingBoatProxy::BackToLoad(Transform* root) {
  if (root == nullptr) {
    Lost("way back");
    return;
  }
  backRoot = root;
  moveFlag = 0;
  SailBack();
}

void FishingBoatProxy::SailBack() {
  Transform* root = backRoot.get();
  if (root == nullptr) {
    Lost("way back");
    return;
  }
  // All points are behind it once the index equals the child count, and a root without children
  // goes directly to the loading point.
  if (moveFlag >= root->childCount()) {
    moveFlag = 0;
    MoveToLoad();
    return;
  }
  const Transform* point = root->GetChild(moveFlag);
  const float seconds = LegTime(transform()->position(), point->position(), moveSpeed);
  // The turn lasts as long as the move, so the boat takes on the point's angles just as it gets
  // there.
  Tweens::Rotate(transform(), point->eulerAngles(), seconds);
  Tweens::Move(transform(), point->position(), seconds)->SetEase(engine::Ease::Linear)->OnComplete([this] {
    ++moveFlag;
    SailBack();
  });
}

void FishingBoatProxy::MoveToLoad() {
  const Transform* load = WorldViewMgr::Instance().GetFishingBoatCreatePoint();
  if (load == nullptr) {
    Lost("loading point");
    return;
  }
  Tweens::Move(transform(), load->position(), LegTime(transform()->position(), load->position(), moveSpeed))
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([] { Send::SendMsg(SendType::EnableCreateFishBox, {true}); });
}

// Boxes under way count toward the limit, so creation stops before the hold is full: with 20
// aboard and a fourth one announced, 20 + 4 reaches 24 and the message goes out.
void FishingBoatProxy::AddOffsetCount() {
  ++offsetBox;
  if (curBox + offsetBox >= maxBox) Send::SendMsg(SendType::EnableCreateFishBox, {false});
}

void FishingBoatProxy::AddBox() {
  if (Transform* hold = boxRoot.get()) {
    for (int i = 0; i < hold->childCount(); ++i) {
      Transform* box = hold->GetChild(i);
      // Six boxes make a layer, three along x and two along z. Box 10 is sixth-remainder 4 in
      // layer 1, which gives x 0.1, y 0.055 and z 0.2.
      box->SetLocalPosition({static_cast<float>(i % 6 % 3) * 0.1f, static_cast<float>(i / 6) * 0.055f,
                             static_cast<float>(i % 6 / 3) * 0.2f});
      box->SetLocalEulerAngles({0, 0, 0});
    }
  }
  // The landed box passes from one count to the other, so the sum tested in AddOffsetCount stays
  // the same.
  --offsetBox;
  ++curBox;
  // Only boxes aboard count here, so the boat doesn't leave while the last ones are still in the
  // air.
  if (curBox >= maxBox) DriveOut();
}

void FishingBoatProxy::DriveOut() {
  const Transform* out = WorldViewMgr::Instance().GetBoatOutPoint();
  if (out == nullptr) {
    Lost("way out");
    return;
  }
  drivingOut = true;
  Tweens::LookAt(transform(), out->position(), LOOK_SECONDS);
  Tweens::Move(transform(), out->position(), LegTime(transform()->position(), out->position(), moveSpeed))
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this] { Recycle(); });
  // Sent as the boat sets off, not when it reaches the out point.
  Send::SendMsg(SendType::BoatDriveOut);
}

void FishingBoatProxy::Recycle() {
  Tweens::KillAll(transform());
  offsetBox = 0;
  curBox = 0;
  moveFlag = 0;
  drivingOut = false;
  backRoot = nullptr;
  // The boxes are handed back before the boat, so that it doesn't enter the pool with a loaded
  // hold.
  RecycleItems(boxRoot.get());
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void FishingBoatProxy::Lost(const char* what) {
  engine::Log::Error(std::string("FishingBoatProxy: the scene has no ") + what + " for the boat");
  Recycle();
}

void FishingBoatProxy::Deserialize(const nlohmann::json& fields) {
  maxBox = fields.value("maxBox", maxBox);
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

RW_REGISTER_COMPONENT(FishingBoatProxy);

}  // namespace rw
