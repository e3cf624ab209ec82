#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/BuildItemView.h"
#include "ui/UpgradeRowList.h"

namespace rw {

// The build-worker window: the current world's five build workers, hired and levelled with gold
// or for a rewarded ad. The dam panel's build-worker button opens it; the construction tutorial
// leads through it.
class WorkerUpgradeWindow : public BaseWindowWrapper<WorkerUpgradeWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // The tutorial pointer's targets: the first worker's hire button and the close button.
  engine::Transform* GetHireBtn() const;
  engine::Transform* GetCloseBtn() const;

  engine::Ref<engine::Transform> root;
  engine::RectTransform* viewRoot = nullptr;
  engine::Button* btnClose = nullptr;
  engine::VerticalLayoutGroup* viewLayout = nullptr;
  UpgradeRowList<BuildItemView> viewList;

 private:
  // The row root is as tall as its rows and the spaces between them.
  void FitViewRoot();
  void OnGoldChange(const MsgArgs& args);
  void OnBuildUpgrade(const MsgArgs& args);
  void OnCloseClick();

  int closeListener = -1;
};

}  // namespace rw
