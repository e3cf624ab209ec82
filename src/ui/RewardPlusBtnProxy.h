#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastCallBack.h"
#include "meta/AdType.h"

namespace rw {

// Put on the ad button of a rewarded action, it gives the button one of three looks: the ad (or
// skip-ad ticket) icon beside the label; free, with the label moved to where the icon was; or,
// once today's uses of a counted action are spent, the time until the next day.
class RewardPlusBtnProxy : public engine::Behaviour {
 public:
  void Deserialize(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Set by template bindings: a skipping button keeps the look it has.
  void SetSkip(bool skip) { firstSkip = skip; }
  // Shows the look of the moment; `time` is the text of the time to the next day, when known.
  void Refresh(const std::optional<std::string>& time);

  engine::Image* imgAD = nullptr;
  engine::Text* txtDes = nullptr;
  engine::Text* txtTime = nullptr;
  engine::Text* txtFree = nullptr;
  rw::AdType AdType = rw::AdType::Fly;
  engine::Vector2 originPos{};
  float rewardX = 0;
  bool firstSkip = false;

 private:
  // The skip-ad ticket while the player holds one, else the ad mark.
  void SetIcon();
  void OnRewardPlusCountChange(const MsgArgs& args);
  void OnRefreshRewardPlusTime(const MsgArgs& args);
  void OnSkipADTicketChange(const MsgArgs& args);
  void OnSpinTicketChange(const MsgArgs& args);

  bool found = false;
};

}  // namespace rw
