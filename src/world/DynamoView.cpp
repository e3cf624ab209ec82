/*
 * Places one object per offered generator in the current world's scene and lights the coils to
 * match the number running. SetData first builds what the saved states call for, then subscribes,
 * so later offers and purchases arrive as callbacks from DynamoInfo. Clear must run before the
 * view is bound to another world, because it removes those callbacks and empties the item views.
 */
#include "world/DynamoView.h"

#include "framework/ObjectPool.h"
#include "world/DynamoInfo.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

std::string DynamoView::ItemTemplate(WorldType type) { return "Dynamo_" + EnumName(type); }

DynamoView::DynamoView() {
  for (auto& view : viewList) view = std::make_unique<DynamoItemView>();
}

void DynamoView::SetData(GameObject* itemGO_, DynamoInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  dynamoRoot = root->Find("DynamoRoot");
  coilRoot = root->Find("Coil");
  InitView();
  info->createNewAction.Add(this, [this](int index) { CreateView(index); });
  info->refreshCoilAction.Add(this, [this] { RefreshCoil(); });
}

void DynamoView::InitView() {
  RefreshCoil();
  for (const auto& generator : info->infoList) {
    // Generators still waiting to be bought get an object too, since their panel carries the
    // offer.
    if (generator->State() != UnlockState::Lock) CreateView(generator->curIndex);
  }
}

void DynamoView::Clear() {
  if (!itemGO) return;
  // The item views go first, while the generator data they unsubscribe from is still bound.
  for (auto& view : viewList) view->Clear();
  info->createNewAction.Remove(this);
  info->refreshCoilAction.Remove(this);
  info = nullptr;
  dynamoRoot = nullptr;
  coilRoot = nullptr;
  itemGO = nullptr;
}

void DynamoView::CreateView(int index) {
  if (index < 0 || index >= static_cast<int>(viewList.size()) || !dynamoRoot) return;
  // The template follows WorldMgr's current world, not the bound info, so the two must agree when
  // a view is created.
  GameObject* generator = ObjectPool::Instance().Get(
      "Item", ItemTemplate(WorldMgr::Instance().GetWorldType()), dynamoRoot.get(), false);
  if (generator == nullptr) return;
  // Generators stand 4.8 apart along x, which puts index 2 at 9.6.
  generator->transform()->SetLocalPosition(info->GetPos(index));
  viewList[index]->SetData(generator, info->infoList[index].get());
}

void DynamoView::RefreshCoil() {
  if (info == nullptr || !coilRoot) return;
  const int running = info->GetUnlockDynamoCount();
  // With two running, children 0 and 1 are active and the others are switched off.
  for (int k = 0; k < coilRoot->childCount(); ++k)
    coilRoot->GetChild(k)->gameObject()->SetActive(k < running);
}

void DynamoView::RefreshUI() {
  for (const auto& view : viewList) view->RefreshUI();
}

void DynamoView::RefreshText() {
  for (const auto& view : viewList) view->RefreshText();
}

DynamoItemView* DynamoView::GetItemView(int index) const {
  if (index < 0 || index >= static_cast<int>(viewList.size())) return nullptr;
  return viewList[index].get();
}

}  // namespace rw
