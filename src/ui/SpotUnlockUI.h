#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace rw {

class AdUnlockSpot;

// The one unlock button of a facility whose spots open by rewarded ads: its scene view binds the
// panel object once and moves it over the next spot that can be opened, until none is left. A tap
// asks the spot for its ad; only a granted ad opens it.
class SpotUnlockUI {
 public:
  SpotUnlockUI(const SpotUnlockUI&) = delete;
  SpotUnlockUI& operator=(const SpotUnlockUI&) = delete;

  void SetData(engine::GameObject* _itemGO);
  // The spot the button would open; none hides the button for good.
  void SetInfo(AdUnlockSpot* _info);
  // Moves the button over its spot.
  void StartBattle();
  // Shows or hides the button while the facility may not open spots yet; never shown without a spot.
  void SetEnable(bool enable);
  void Clear();

  // Binds the button under the facility object's child "UnlockUI" over the facility's next spot,
  // hidden while the dam has three or fewer floors open.
  void BindTo(const engine::Transform* facility, AdUnlockSpot* next);
  // A spot opened: the button moves on to `next`, or goes when none is left.
  void MoveTo(AdUnlockSpot* next);

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  AdUnlockSpot* info() const { return info_; }

 protected:
  // `pointOf` gives the world position over spot `index`.
  explicit SpotUnlockUI(std::function<engine::Vector3(int)> pointOf);
  ~SpotUnlockUI() = default;

 private:
  void OnADClick();

  std::function<engine::Vector3(int)> pointOf;
  engine::Ref<engine::GameObject> itemGO_;
  engine::Button* btnAD = nullptr;
  AdUnlockSpot* info_ = nullptr;
  int clickListener = -1;
};

// The unlock button of the fishing arms.
class FishingUnlockUI : public SpotUnlockUI {
 public:
  FishingUnlockUI();
};

// The unlock button of the aquatic show's spots.
class AquaticUnlockUI : public SpotUnlockUI {
 public:
  AquaticUnlockUI();
};

}  // namespace rw
