#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/BroadcastCallBack.h"
#include "types/WorldType.h"
#include "ui/FactoryUI.h"

namespace rw {

class FactoryInfo;

// The factory of the current world under the world scene's "Power plant" child: the building or
// its construction site, one pipe per running generator, the line that turns empty batteries into
// full ones (bread is baked straight onto it in Fantasy worlds) and the stack they fly onto, with
// the factory's panel over it. Created once with the world scene and bound to each world that has
// a factory.
class FactoryView {
 public:
  static constexpr float BATTERY_SCALE = 0.75f;
  // Pool folder of the batteries and their templates for the current world's kind.
  static constexpr const char* BATTERY_FOLDER = "Battery";
  static constexpr const char* BREAD = "Bread";
  static std::string EmptyBatteryTemplate(WorldType type) { return "Battery_null_" + EnumName(type); }
  static std::string FullBatteryTemplate(WorldType type) { return "Battery_" + EnumName(type); }

  FactoryView() = default;
  FactoryView(const FactoryView&) = delete;
  FactoryView& operator=(const FactoryView&) = delete;

  void SetData(engine::GameObject* itemGO, FactoryInfo* info);
  void InitView();
  // Returns every battery of the line and the stack to the pool and unbinds; safe on an unbound
  // view.
  void Clear();
  void RefreshPipe();
  void Unlock();
  // The factory became purchasable: the camera is asked to look at it.
  void SetToWait();
  // Play starts, or the scene of the world entered is ready: the panel's vehicle prices go over
  // their parking spots.
  void StartBattle() { factoryUI.StartBattle(); }
  void GoldRefresh() { factoryUI.GoldRefresh(); }
  // The camera's look at the newly offered factory ended: the panel shows the price.
  void ChangeWaitLockUI() { factoryUI.SetToWait(); }
  void EnableUnlockForkUI(bool enable) { factoryUI.EnableUnlockForkUI(enable); }
  const FactoryUI& Panel() const { return factoryUI; }
  void CreateBattery();
  // An empty battery reached the press: a full one goes on down the line.
  void CreateFullBattery();
  // Lays the stack out slot by slot.
  void RefreshBattery();
  // A battery landed on top of the stack: it takes its slot. The ones below stand at theirs already,
  // since batteries only ever land on the top and leave from it.
  void PlaceTopBattery();
  // The top battery of the stack, or none when it is empty.
  engine::Transform* GetTakeBattery() const;

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  FactoryInfo* Info() const { return info; }
  engine::Transform* BatteryRoot() const { return batteryRoot.get(); }
  engine::Transform* LineBatteryRoot() const { return lineBatteryRoot.get(); }

 private:
  // A battery of the pool under the line, placed at `point`.
  engine::GameObject* TakeBattery(const std::string& name, const engine::Transform* point,
                                  engine::Vector3 euler, float scale);
  void StartFull(engine::GameObject* battery);
  static void RecycleBattery(engine::Transform* battery);
  void PlaceBattery(engine::Transform* battery, int slot, bool bread) const;
  void OnChangeFinish(const MsgArgs& args);

  engine::Ref<engine::GameObject> itemGO;
  FactoryInfo* info = nullptr;
  engine::Ref<engine::GameObject> factoryGO;
  engine::Ref<engine::GameObject> boxs;
  engine::Ref<engine::Transform> batteryRoot;
  engine::Ref<engine::Transform> lineBatteryRoot;
  engine::Ref<engine::Transform> pipeRoot;
  engine::Ref<engine::Transform> createPoint;
  engine::Ref<engine::Transform> midPoint;
  engine::Ref<engine::Transform> fullPoint;
  engine::Ref<engine::Transform> finishPoint;
  engine::Ref<engine::Transform> cameraPoint;
  // The battery templates of the bound world's kind, named once per binding.
  std::string emptyBattery;
  std::string fullBattery;
  FactoryUI factoryUI;
};

}  // namespace rw
