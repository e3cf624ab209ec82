// The floating bonus bubble of the main window.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/BroadcastCallBack.h"
#include "types/FlyRewardType.h"

namespace rw {

// After every minute of income a bubble drifts across the play screen offering Free Cash, a period
// of auto collect or a period of double gain; a tap hides it and opens the offer. It enters from
// the side, wanders between the sides in legs of 4 s moving and 3 s resting, and leaves 30 s after
// it came. The main window steps it every frame, which is where it moves: no tween or routine is
// made while it wanders, so its frames allocate nothing.
//
// Positions are the bubble's offsets from its place in the main window's template, in units of the
// bubble's path: UNIT canvas units each, the view being about six units wide.
class FlyRewardProxy {
 public:
  static constexpr float ANIM_TIME = 4.0f;
  static constexpr float WAIT_TIME = 3.0f;
  static constexpr float Z_POS = 99.0f;
  static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
  static constexpr float ENTER_TIME = 2.0f;
  static constexpr float EXIT_TIME = 2.0f;
  static constexpr float UNIT = 125.0f;
  // Seconds of income the Free Cash pays.
  static constexpr double rewardTime = 300.0;

  explicit FlyRewardProxy(engine::GameObject* itemGO);
  FlyRewardProxy(const FlyRewardProxy&) = delete;
  FlyRewardProxy& operator=(const FlyRewardProxy&) = delete;

  void OnOpen();
  void OnClose();
  // The per-frame step: shows an announced bubble, sends it away when its time is up, and moves it.
  void Update();
  // Sends the bubble away at once; the bonus clock starts again.
  void Hide();
  // The Free Cash a bubble pays now.
  static double GetReward();

  engine::GameObject* ItemGO = nullptr;
  engine::Transform* Trans = nullptr;
  int dir = 1;
  float startTime = 0;
  engine::Button* btnReward = nullptr;
  engine::Vector3 offsetPos{0, -1, 0};
  engine::Vector3 spawnPos{4, 0, Z_POS};
  engine::Vector3 repePos{2, 3, Z_POS};
  bool isRecycle = false;
  FlyRewardType curRewardType = FlyRewardType::Coin;
  std::vector<engine::Transform*> rewardModelList;
  std::array<engine::Vector3, 3> posList{engine::Vector3{2, 3, Z_POS}, engine::Vector3{0, 0, 100},
                                         engine::Vector3{2, -2, Z_POS}};

  // Where the bubble is, in units of its path.
  engine::Vector3 Position() const;
  // The bubble is on its way somewhere, or resting before its next leg.
  bool IsMoving() const { return glide.active || legDelay >= 0; }

 private:
  // One move along a path of up to five points, eased in and out.
  struct Glide {
    bool active = false;
    bool exit = false;
    float elapsed = 0;
    float duration = 0;
    int pointCount = 0;
    std::array<engine::Vector3, 5> points{};
  };

  void SetPosition(engine::Vector3 position);
  void RandomPos();
  void RepeMove();
  // The five-point path from the bubble to `target`, swaying up and down between.
  void GetMovePath(engine::Vector3 target, std::array<engine::Vector3, 5>& path) const;
  static float GetRamdomLength(int index);
  void StartGlide(int pointCount, float duration, bool exit);
  void StepGlide();
  void StopAnim();
  void OnRewardClick();

  void OnShowFlyReward(const MsgArgs& args);

  Glide glide;
  // Seconds until the next leg; below 0 when none is due.
  float legDelay = -1;
  int rewardListener = -1;
};

}  // namespace rw
