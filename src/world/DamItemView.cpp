/*
 * Binds a pooled floor object to one DamItemInfo and keeps its scene in step with it. SetData
 * finds the children, picks a gate controller, sets the starting look and subscribes; after that
 * the floor's callbacks drive gates, effects, bills and building stages. Bills go from "Dollar" to
 * "Collect" and then, layer by layer, back to the pool, with collectFlag telling the floor how
 * many layers there are. Clear has to come before the view is bound again, as it removes the
 * callbacks and returns the pooled bills and models.
 */
#include "world/DamItemView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/items/GainProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "meta/ADMgr.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

void Recycle(Transform* transform) { ObjectPool::Instance().Recycle(transform->gameObject(), true); }

}  // namespace

bool DamItemView::HasPrestigeModels(WorldType type) {
  return type == WorldType::Normal || type == WorldType::Glacier;
}

std::string DamItemView::PrestigeModelFolder(WorldType type) {
  return engine::Format("Dam/{0}_RE", EnumName(type));
}

std::string DamItemView::PrestigeModelName(WorldType type, int k) {
  return engine::Format("Dam_{0}_RE{1}", EnumName(type), k);
}

Transform* DamItemView::Child(const char* path) const {
  GameObject* go = itemGO.get();
  return go != nullptr ? go->transform()->Find(path) : nullptr;
}

void DamItemView::SetData(GameObject* itemGO_, DamItemInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  allModelRoot = Child("ModelRoot");
  moneyPoint = Child("MoneyPoint");
  Transform* upgrade = Child("Upgrade");
  upgradeFX = upgrade != nullptr ? upgrade->gameObject() : nullptr;
  moneyRoot = Child("Dollar");
  collectRoot = Child("Collect");
  fxMoneyPoint = Child("Money");
  moneyBG = fxMoneyPoint ? fxMoneyPoint->gameObject() : nullptr;
  // Read anew at each binding, and Unlock grows the mat back to it. This is why Clear finishes a
  // running tween: a mat pooled half grown would pass its small scale on to the next floor.
  moneyScale = fxMoneyPoint ? fxMoneyPoint->localScale() : Vector3::one();
  buildRoot = Child("Build");
  railingRoot = Child("ModelRoot/ModelBG/BG");
  resourceRoot = Child("ResourceRoot");
  Transform* ui = Child("UI");
  damUI.SetData(ui != nullptr ? ui->gameObject() : nullptr, info);
  // The models hold shapes only: taken, chosen and set up under a hidden "ModelRoot", only the
  // model shown is activated, once, instead of every prestige model in and out again.
  GameObject* models = allModelRoot ? allModelRoot->gameObject() : nullptr;
  const bool modelsShown = models != nullptr && models->activeSelf();
  if (modelsShown) models->SetActive(false);
  // Has to run before InitView, which already works through modelCtrl. Subscribing comes last, so
  // that no callback reaches a view without its controller.
  InitModelCtrl();
  InitView();
  if (modelsShown) models->SetActive(true);
  Subscribe();
}

void DamItemView::InitModelCtrl() {
  const WorldMgr& worlds = WorldMgr::Instance();
  const WorldType type = worlds.GetWorldType();
  // The models must be in place before InitView records the board heights, or their boards would
  // not be measured.
  if (HasPrestigeModels(type) && allModelRoot) {
    for (int k = 1; k <= MAX_RE; ++k) {
      ObjectPool::Instance().Get(PrestigeModelFolder(type), PrestigeModelName(type, k), allModelRoot.get(),
                                 true);
    }
  }
  if (worlds.GetCurWorldShowType() == ShowType::DoubleMove) {
    modelCtrl = &doubleFallCtrl;
  } else {
    modelCtrl = &singleFallCtrl;
  }
  modelCtrl->SetData(allModelRoot.get(), info);
}

void DamItemView::InitView() {
  // Heights are recorded before any board is moved. DoubleFallCtrl opens a board to twice its
  // recorded height, so a list read from open boards would double it again: 0.5 opens to 1.0, and
  // recorded there it would open to 2.0.
  modelCtrl->RefreshHeightList();
  modelCtrl->ResetModel();
  const UnlockState state = info->State();
  if (moneyBG) moneyBG->SetActive(state == UnlockState::Unlock);
  if (upgradeFX) upgradeFX->SetActive(false);
  if (buildRoot) {
    buildRoot->gameObject()->SetActive(state == UnlockState::WaitCount || state == UnlockState::CountFinish);
  }
  if (WorldMgr::Instance().GetWorldType() == WorldType::Maple && railingRoot) {
    // The fourth floor carries the other railing.
    const bool fourth = info->curIndex == 3;
    if (railingRoot->childCount() > 0) railingRoot->GetChild(0)->gameObject()->SetActive(fourth);
    if (railingRoot->childCount() > 1) railingRoot->GetChild(1)->gameObject()->SetActive(!fourth);
  }
  // True asks for the finished picture at once, without the opening animation of the newest gate.
  modelCtrl->RefreshModel(true);
  InitTotalBuild();
}

// The view itself is the key of each callback, and Unsubscribe removes by that key. A callback
// added here needs its Remove there, or it would run after Clear with info and modelCtrl null.
void DamItemView::Subscribe() {
  info->refreshModelAction.Add(this, [this](bool isInit) { RefreshModel(isInit); });
  info->unlockAcion.Add(this, [this] { Unlock(); });
  info->showFlyMoney.Add(this, [this] { ShowFlyMoney(); });
  info->upgradeAction.Add(this, [this] { Upgrade(); });
  info->collectAction.Add(this, [this] { CollectMoney(); });
  info->collectOnceAction.Add(this, [this](int floor) { CollectOnce(floor); });
  info->waitCountAction.Add(this, [this] { WaitCount(); });
  info->resetAction.Add(this, [this] { ResetModel(); });
  info->refreshTotalBuild.Add(this, [this] { RefreshTotalBuild(); });
}

void DamItemView::Unsubscribe() {
  info->refreshModelAction.Remove(this);
  info->unlockAcion.Remove(this);
  info->showFlyMoney.Remove(this);
  info->upgradeAction.Remove(this);
  info->collectAction.Remove(this);
  info->collectOnceAction.Remove(this);
  info->waitCountAction.Remove(this);
  info->resetAction.Remove(this);
  info->refreshTotalBuild.Remove(this);
}

void DamItemView::ResetModel() { modelCtrl->ResetModel(); }

void DamItemView::RefreshModel(bool isInit) { modelCtrl->RefreshModel(isInit); }

void DamItemView::Unlock() {
  if (Transform* money = fxMoneyPoint.get()) {
    money->gameObject()->SetActive(true);
    money->SetLocalScale(Vector3::zero());
    Tweens::Scale(money, moneyScale, 0.4f);
  }
  if (upgradeFX) upgradeFX->SetActive(true);
  if (buildRoot) buildRoot->gameObject()->SetActive(false);
  RefreshModel(false);
  modelCtrl->Unlock();
  damUI.RefreshTipAnim(info->CanUpgrade());
}

void DamItemView::Upgrade() {
  GameObject* fx = upgradeFX.get();
  if (fx == nullptr) return;
  // SetActive(true) changes nothing on an effect that is already active, so a later upgrade calls
  // Play instead.
  if (!fx->activeSelf()) {
    fx->SetActive(true);
  } else if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) {
    particles->Play();
  }
}

void DamItemView::ShowFlyMoney() {
  if (!moneyPoint) return;
  GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false);
  if (text == nullptr) return;
  text->transform()->SetPosition(moneyPoint->position());
  if (auto* gainText = text->GetComponent<GainProxy>())
    gainText->SetText(info->gain, info->CurPrestigeProfit, 0.5f);
}

void DamItemView::AddMoney() {
  Transform* pile = moneyRoot.get();
  if (info == nullptr || pile == nullptr) return;
  // The upper bound is included, which gives the one extra bill: at level 12, 12 / 5 = 2 and k
  // runs 0, 1, 2 for three bills. Room is tested before each bill, so maxCount can cut a delivery
  // short.
  for (int k = 0; k <= info->Level() / DamItemInfo::STEP_MUL; ++k) {
    if (pile->childCount() >= info->maxCount) return;
    info->curCount += 1;
    info->refreshMoneyAction();
    GameObject* bill = ObjectPool::Instance().Get("Item", "Dollar", pile, false);
    if (bill == nullptr) return;
    // The sibling index is the bill's place in the pile. Index 20 lies in layer 20 / 15 = 1 at
    // place 5, so column 5 % 3 = 2 and row 5 / 3 = 1, which gives x 1.2, y 0.15 and z 0.3.
    const int j = bill->transform()->GetSiblingIndex();
    const int inLayer = j % LAYER_COUNT;
    bill->transform()->SetLocalPosition({static_cast<float>(inLayer % 3) * X_DIS,
                                         static_cast<float>(j / LAYER_COUNT) * Y_DIS,
                                         static_cast<float>(inLayer / 3) * Z_DIS});
    bill->transform()->SetLocalEulerAngles(Vector3::zero());
    bill->transform()->SetLocalScale(Vector3::one());
  }
  if (ADMgr::Instance().autoInUse && pile->childCount() >= LAYER_COUNT) info->CollectOffsetGold();
}

void DamItemView::CollectMoney() {
  if (!moneyRoot || !collectRoot) return;
  // Copied first, because reparenting takes bills out of moneyRoot while the loop runs.
  const std::vector<Transform*> bills = moneyRoot->children();
  for (Transform* bill : bills) bill->SetParent(collectRoot.get(), true);
  // Rounded down to full layers: 32 bills give 2, which, counting layers from 0, is also the layer
  // of bills 30 and 31. Bills still left in collectRoot from an earlier collection count too.
  info->collectFlag = collectRoot->childCount() / LAYER_COUNT;
  info->canCollectCount = true;
}

void DamItemView::CollectOnce(int floor) {
  if (!collectRoot) return;
  if (fxMoneyPoint && moneyRoot) {
    if (GameObject* fx = ObjectPool::Instance().Get("Particle", "Gold coin man", false)) {
      const float raise = moneyRoot->localScale().y * Y_DIS * static_cast<float>(floor);
      fx->transform()->SetPosition(fxMoneyPoint->position() + Vector3{0, raise, 0});
    }
  }
  // A layer is found by position in the list. The bills left are numbered anew on the next call,
  // so layers have to be taken from the top down: with layer 0 gone first, the old layer 1 would
  // answer to 0.
  const std::vector<Transform*> bills = collectRoot->children();
  for (int j = 0; j < static_cast<int>(bills.size()); ++j) {
    if (j / LAYER_COUNT == floor) Recycle(bills[j]);
  }
}

void DamItemView::WaitCount() {
  Transform* build = buildRoot.get();
  if (build == nullptr) return;
  build->gameObject()->SetActive(true);
  build->SetLocalScale(Vector3::zero());
  Tweens::Scale(build, 1.0f, 0.2f);
}

int DamItemView::TotalBuildStage() const {
  // The delivered share in fifths; a share that lands on a fifth reaches that stage.
  const int stage = static_cast<int>(std::floor(info->GetTotalBuildRate() * BUILD_STAGES + 1e-4f));
  // A complete delivery gives 1.0 * 5 = 5, one past the last stage, and is held at 4. A share of
  // 0.6 gives stage 3.
  return std::clamp(stage, 0, BUILD_STAGES - 1);
}

void DamItemView::InitTotalBuild() {
  Transform* build = buildRoot.get();
  if (build == nullptr) return;
  const int stage = TotalBuildStage();
  for (int i = 0; i < build->childCount(); ++i) build->GetChild(i)->gameObject()->SetActive(i == stage);
}

void DamItemView::RefreshTotalBuild() {
  Transform* build = buildRoot.get();
  if (build == nullptr) return;
  int shown = -1;
  // The current stage is read from the scene, not stored; -1 means that none is active. One large
  // delivery may skip stages, for example from 1 straight to 3.
  for (int i = 0; i < build->childCount(); ++i) {
    if (build->GetChild(i)->gameObject()->activeSelf()) shown = i;
  }
  const int stage = TotalBuildStage();
  // Construction only goes forward: a share read lower never takes a stage away.
  if (stage <= shown || stage >= build->childCount()) return;
  if (shown >= 0) build->GetChild(shown)->gameObject()->SetActive(false);
  build->GetChild(stage)->gameObject()->SetActive(true);
}

void DamItemView::RefreshGoldUI() {
  if (info == nullptr) {
    engine::Log::Error("Dam info is null!");
    return;
  }
  const UnlockState state = info->State();
  if (state == UnlockState::WaitUnlock || state == UnlockState::WaitCount || state == UnlockState::Unlock) {
    damUI.RefreshMoneyBtn();
  }
}

void DamItemView::CloseDetail() { damUI.EnableDetail(false); }

int DamItemView::GetStep() const { return info != nullptr ? info->Level() / DamItemInfo::STEP_MUL + 1 : 1; }

int DamItemView::GetIndex() const { return info != nullptr ? info->curIndex : -1; }

void DamItemView::Clear() {
  GameObject* floor = itemGO.get();
  // DamView::Clear goes through all its views, including those without a floor. They must leave
  // here, since their modelCtrl is null.
  if (floor == nullptr) return;
  // Pieces still flying in stop their flight on the way back, so that the worker who threw one
  // does not give it back to the pool a second time.
  if (Transform* pieces = resourceRoot.get()) {
    for (int i = pieces->childCount() - 1; i >= 0; --i) {
      Transform* piece = pieces->GetChild(i);
      if (auto* flying = piece->gameObject()->GetComponent<ItemFlyProxy>()) {
        flying->Recycle();
      } else {
        Recycle(piece);
      }
    }
  }
  modelCtrl->Clear();
  if (Transform* build = buildRoot.get()) {
    // WaitCount may still be growing the site from zero; without the reset the next floor to use
    // this object would get a shrunken one.
    Tweens::KillAll(build);
    build->SetLocalScale(Vector3::one());
  }
  // The money mat may still be growing in; it goes back whole.
  if (fxMoneyPoint) Tweens::KillAll(fxMoneyPoint.get(), true);
  // The piles go back from their last bundle, so that no bundle left behind moves up in the list.
  for (Transform* root : {moneyRoot.get(), collectRoot.get()}) {
    if (root == nullptr) continue;
    for (int i = root->childCount() - 1; i >= 0; --i) Recycle(root->GetChild(i));
  }
  if (Transform* models = allModelRoot.get()) {
    // Stops at 1 because child 0 belongs to the floor object and goes back with it.
    for (int i = models->childCount() - 1; i >= 1; --i) Recycle(models->GetChild(i));
  }
  // Works through info, so it must run before the pointer is dropped. The floor object goes back
  // last, after the pooled things under it have been returned one by one.
  Unsubscribe();
  damUI.Clear();
  info = nullptr;
  modelCtrl = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(floor, true);
}

}  // namespace rw
