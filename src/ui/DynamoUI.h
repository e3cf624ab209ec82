#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/PanelParts.h"

namespace rw {

class DynamoItemInfo;

// The in-world panel of one generator, under the generator object's child "UI": the price panel
// while the generator waits to be bought, then the money waiting, the fill bar with the time to
// the next payout and the collect button. One panel belongs to each generator view for the whole
// run and serves that generator of every world in turn, bound with SetData and unbound with Clear.
class DynamoUI {
 public:
  static constexpr int kFlyCoins = 10;

  DynamoUI() = default;
  DynamoUI(const DynamoUI&) = delete;
  DynamoUI& operator=(const DynamoUI&) = delete;

  void SetData(engine::GameObject* _itemGO, DynamoItemInfo* _info);
  // Recolours the buy button from the gold while the generator waits to be bought.
  void RefreshUI();
  // The title in the current language.
  void RefreshText();
  void Clear();

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  DynamoItemInfo* info() const { return info_; }

 protected:
  // A panel built without a title leaves the template's title alone.
  explicit DynamoUI(bool titled_) : titled(titled_) {}

 private:
  void FindControls();
  void InitView();
  void AddHandlers();

  // Click handlers.
  void TryUnlock();
  void OnCollectClick();

  // Model callbacks.
  void RefreshTime();
  void RefreshCurGain();
  void Unlock();

  void RefreshTip();
  void RefreshBtnCollect();

  const bool titled = true;
  engine::Ref<engine::GameObject> itemGO_;
  DynamoItemInfo* info_ = nullptr;

  engine::Ref<engine::GameObject> lockGO;
  engine::Button* btnUnlock = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Text* txtTitle = nullptr;

  engine::Ref<engine::GameObject> gainGO;
  engine::Text* txtCurGain = nullptr;
  engine::Text* txtLeftTime = nullptr;
  engine::Image* imgFill = nullptr;
  engine::Button* btnCollect = nullptr;
  engine::Image* imgCollect = nullptr;
  engine::Shadow* shaCollect = nullptr;
  engine::Ref<engine::GameObject> tipGO;

  PanelClicks clicks;
};

}  // namespace rw
