/*
 * Produces sand portions on a timer and keeps the pile they end on in order. Update counts time
 * and calls CreateSand, which places a portion at the create point and hands it to SandProxy with
 * the finish point, the pile root and this machine. Two counters share one limit: offsetCount
 * holds portions still on the belt, curCount those on the pile, and CheckMax adds them. AddCount
 * and TakeSand must be called once per landing and once per taking, or the limit drifts.
 */
#include "facilities/shore/SandMachineProxy.h"

#include <nlohmann/json.hpp>

#include "actors/AnimEventMgr.h"
#include "actors/SandProxy.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "facilities/shore/ShoreModel.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Transform;
using engine::Vector3;

RW_REGISTER_COMPONENT(SandMachineProxy);

namespace {

constexpr int kLayerCount = 6;

// The portions under `root`, last first, each through its own recycle.
void RecyclePortions(Transform* root) {
  if (root == nullptr) return;
  // Recycling may take a child out from under the root, so the walk runs backwards to keep the
  // remaining indexes valid.
  for (int i = root->childCount() - 1; i >= 0; --i) {
    engine::GameObject* portion = root->GetChild(i)->gameObject();
    if (auto* sand = portion->GetComponent<SandProxy>()) {
      sand->Recycle();
    } else {
      ObjectPool::Instance().Recycle(portion, true);
    }
  }
}

}  // namespace

// Six portions fill a layer, two along x and three along z, then the next layer starts 0.1 higher.
// Index 9 is place 3 of layer 1: x = 1 * 0.26, y = 1 * 0.1, z = 1 * -0.14.
Vector3 SandMachineProxy::SandSlot(int index) {
  const int inLayer = index % kLayerCount;
  return {static_cast<float>(inLayer % 2) * 0.26f, static_cast<float>(index / kLayerCount) * 0.1f,
          static_cast<float>(inLayer / 2) * -0.14f};
}

void SandMachineProxy::Awake() {
  const Transform* root = transform();
  takePoint = root->Find("TakePoint");
  createPoint = root->Find("CreatePoint");
  finishPoint = root->Find("FinishPoint");
  sandRoot = root->Find("SandRoot");
  carTakePoint = root->Find("CarTakePoint");
  fxPoint = root->Find("FXPoint");
  animEvent = GetComponent<AnimEventMgr>();
  if (AnimEventMgr* relay = animEvent.get()) relay->sandWaterFX.Add(this, [this] { EnableSandWater(); });
}

void SandMachineProxy::SetEnable(bool enable) { gameObject()->SetActive(enable); }

Transform* SandMachineProxy::GetTakePoint(int pointIndex) const {
  const Transform* root = takePoint.get();
  if (root == nullptr || pointIndex < 0 || pointIndex >= root->childCount()) return nullptr;
  return root->GetChild(pointIndex);
}

Transform* SandMachineProxy::GetTakeSand() const {
  const Transform* root = sandRoot.get();
  if (root == nullptr || root->childCount() == 0) return nullptr;
  // Slots follow child order, so the last child lies highest and taking it leaves the others in
  // their places.
  return root->GetChild(root->childCount() - 1);
}

void SandMachineProxy::AddCount() {
  // The portion moves from the belt count to the pile count; their sum, and so CheckMax, does not
  // change.
  ++curCount;
  --offsetCount;
  RefreshSand();
}

void SandMachineProxy::RefreshSand() {
  const Transform* root = sandRoot.get();
  if (root == nullptr) return;
  for (int j = 0; j < root->childCount(); ++j) root->GetChild(j)->SetLocalPosition(SandSlot(j));
}

void SandMachineProxy::Clear() {
  curCount = 0;
  offsetCount = 0;
  // The next portion comes a full createDuration after clearing.
  createTimer = 0;
  RecyclePortions(createPoint.get());
  RecyclePortions(sandRoot.get());
}

void SandMachineProxy::EnableSandWater() {
  const Transform* point = fxPoint.get();
  if (point == nullptr) return;
  const bool magma = WorldMgr::Instance().GetWorldType() == WorldType::Magma;
  engine::GameObject* fx =
      ObjectPool::Instance().Get("Particle", magma ? "WaterdropsB_Magma" : "WaterdropsB", false);
  if (fx == nullptr) return;
  fx->transform()->SetPosition(point->position());
  fx->transform()->SetRotation(point->rotation());
  fx->transform()->SetLocalScale(point->localScale());
}

void SandMachineProxy::Update() {
  // A full machine also stops its timer, which resumes from the same value once a portion is
  // taken.
  if (CheckMax()) return;
  createTimer += engine::Time::deltaTime;
  if (createDuration <= createTimer) {
    createTimer = 0;
    CreateSand();
  }
}

void SandMachineProxy::CreateSand() {
  if (!createPoint || !finishPoint || !sandRoot) return;
  engine::GameObject* portion = ShoreModel::Place(createPoint.get(), "Sand");
  if (portion == nullptr) return;
  // Counted as soon as it is on the belt, so portions under way already use up the limit: with a
  // maximum of 30, 20 on the pile and 10 on the belt stop production.
  ++offsetCount;
  if (auto* sand = portion->GetComponent<SandProxy>()) sand->MoveTo(finishPoint.get(), sandRoot.get(), this);
}

void SandMachineProxy::Deserialize(const nlohmann::json& fields) {
  createDuration = fields.value("createDuration", createDuration);
  maxCount = fields.value("maxCount", maxCount);
}

}  // namespace rw
