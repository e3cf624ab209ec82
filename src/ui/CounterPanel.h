// The top bar's column of running bonus countdowns.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastCallBack.h"
#include "types/ADType.h"

namespace rw {

// One row per timed ad bonus, shown while it runs with the time it has left. The column is as
// tall as the number of bonuses switched on since the last pre-open says.
class CounterPanel {
 public:
  explicit CounterPanel(engine::GameObject* itemGO);
  CounterPanel(const CounterPanel&) = delete;
  CounterPanel& operator=(const CounterPanel&) = delete;

  // Every row hidden and the column folded to no height.
  void OnPreOpen();
  void InitMsg();
  void ClearMsg();

  engine::GameObject* itemGO = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  engine::GameObject* boost = nullptr;
  engine::Text* txtBoost = nullptr;
  engine::GameObject* doubleGain = nullptr;
  engine::Text* txtDoubleGain = nullptr;
  engine::GameObject* adCar = nullptr;
  engine::Text* txtADCar = nullptr;
  engine::Image* imgADCar = nullptr;
  engine::GameObject* goldDolphin = nullptr;
  engine::Text* txtGoldDolphin = nullptr;
  int curEnableCount = 0;
  float cellWidth = 0;
  float cellHeight = 0;
  float cellPadding = 0;

 private:
  // The row of a bonus kind; none for kinds without one.
  engine::GameObject* RowOf(ADType type) const;
  engine::Text* TextOf(ADType type) const;
  void SetHeight(int rows);

  // [bool on, ADType type]
  void OnUseAD(const MsgArgs& args);
  // [ADType type, float seconds left]
  void OnRefreshADCount(const MsgArgs& args);
  // [bool show]
  void OnEnableADCarCounter(const MsgArgs& args);
  void OnEnableGoldDolphinCounter(const MsgArgs& args);
};

}  // namespace rw
