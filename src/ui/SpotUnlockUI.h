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
  // The facility opens spots once the dam has more floors open than this.
  static constexpr int kEnableFloors = 3;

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

  // Binds the button under the facility object's panel child over the facility's next spot,
  // hidden while the dam has three or fewer floors open.
  void BindTo(const engine::Transform* facility, AdUnlockSpot* next);
  // A spot opened: the button moves on to `next`, or goes when none is left.
  void MoveTo(AdUnlockSpot* next);

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  AdUnlockSpot* info() const { return info_; }

 protected:
  // `pointOf` gives the world position over spot `index`; `panelName` is the facility object's
  // child that holds the button.
  SpotUnlockUI(std::function<engine::Vector3(int)> pointOf, const char* panelName);
  virtual ~SpotUnlockUI() = default;

  // Whether the bound spot may be opened now; the button shows, moves and asks for the ad only
  // then.
  virtual bool CanOpen() const { return true; }

 private:
  void OnADClick();

  std::function<engine::Vector3(int)> pointOf;
  const char* const panelName;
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

// The unlock button of a lock world's scanner gates: only a scanner waiting for its ad shows it.
class ScanningUnlockUI : public SpotUnlockUI {
 public:
  ScanningUnlockUI();

 protected:
  bool CanOpen() const override;
};

}  // namespace rw
