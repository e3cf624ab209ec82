#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "types/WorldType.h"
#include "ui/DamUI.h"
#include "world/DoubleFallCtrl.h"
#include "world/SingleFallCtrl.h"

namespace rw {

class DamItemInfo;

// The scene of one dam floor: its floor object with the water-gate model, the construction stages
// while it is being built, the pile of bills the money carriers bring, and its panel. One view per
// floor index lives for the whole run and is bound to that floor of each world in turn.
class DamItemView {
 public:
  // Prestige models of the worlds that have them: model k shows at prestige k.
  static constexpr int MAX_RE = 5;
  // Spacing of the bills of the pile; a layer holds 15 bills in 3 columns and 5 rows.
  static constexpr float X_DIS = 0.6f;
  static constexpr float Y_DIS = 0.15f;
  static constexpr float Z_DIS = 0.3f;
  static constexpr int LAYER_COUNT = 15;
  static constexpr int BUILD_STAGES = 5;

  // Worlds of these kinds add MAX_RE prestige models, from pool folder PrestigeModelFolder and
  // templates PrestigeModelName(type, 1..MAX_RE).
  static bool HasPrestigeModels(WorldType type);
  static std::string PrestigeModelFolder(WorldType type);
  static std::string PrestigeModelName(WorldType type, int k);

  DamItemView() = default;
  DamItemView(const DamItemView&) = delete;
  DamItemView& operator=(const DamItemView&) = delete;

  void SetData(engine::GameObject* itemGO, DamItemInfo* info);
  // Returns every bill, construction piece and added model, then the floor object, to the pool.
  void Clear();

  void InitModelCtrl();
  void InitView();
  void ResetModel();
  void RefreshModel(bool isInit);
  void Unlock();
  void Upgrade();
  void ShowFlyMoney();
  // A money carrier reached the floor: level / 5 + 1 bills go on the pile while it has room.
  void AddMoney();
  void CollectMoney();
  void CollectOnce(int floor);
  void WaitCount();
  void InitTotalBuild();
  void RefreshTotalBuild();
  void RefreshGoldUI();
  void CloseDetail();

  // Bills a carrier brings: level / 5 + 1.
  int GetStep() const;
  int GetIndex() const;
  engine::Transform* GetDamPoint() const { return resourceRoot.get(); }
  engine::Vector3 GetBtnBuildPos() const { return damUI.GetBtnBuildPos(); }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  DamItemInfo* Info() const { return info; }
  DamUI& Panel() { return damUI; }

 private:
  // The stage shown for the delivered share of the construction.
  int TotalBuildStage() const;
  // The object at a slash path under the floor object; none when the template lacks it.
  engine::Transform* Child(const char* path) const;
  void Subscribe();
  void Unsubscribe();

  engine::Ref<engine::GameObject> itemGO;
  DamItemInfo* info = nullptr;
  engine::Ref<engine::Transform> allModelRoot;
  DamUI damUI;
  engine::Ref<engine::Transform> moneyPoint;
  engine::Ref<engine::GameObject> upgradeFX;
  engine::Ref<engine::Transform> moneyRoot;
  engine::Ref<engine::Transform> collectRoot;
  engine::Ref<engine::Transform> fxMoneyPoint;
  engine::Ref<engine::Transform> buildRoot;
  engine::Ref<engine::Transform> railingRoot;
  engine::Ref<engine::GameObject> moneyBG;
  engine::Ref<engine::Transform> resourceRoot;
  // The scale "Money" grows back to when the floor opens.
  engine::Vector3 moneyScale = engine::Vector3::one();
  SingleFallCtrl singleFallCtrl;
  DoubleFallCtrl doubleFallCtrl;
  ModelCtrl* modelCtrl = nullptr;
};

}  // namespace rw
