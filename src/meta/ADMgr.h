#pragma once

#include "framework/BroadcastCallBack.h"
#include "framework/SavedField.h"
#include "framework/Singleton.h"

namespace rw {

// The timed ad bonuses of the floating bonus: auto collect and double gain, each running for its
// length after its ad. The timers are not saved: a restart ends both.
class ADMgr : public Singleton<ADMgr> {
 public:
  static constexpr float AD_AUTO_DURATION = 300;
  static constexpr float AD_DOUBLE_DURATION = 180;

  // The first start of the install turns IsFirstGame off and reports the prestige track's starting
  // level.
  void Init();
  void Clear() { ClearMsg(); }
  // Counts the running bonuses down and reports the time left of each.
  void Update();
  // The lengths of the next grants, lengthened by research.
  void RefreshDuration();

  float autoTimer = 0;
  float autoDuration = AD_AUTO_DURATION;
  float doubleTimer = 0;
  float doubleDuration = AD_DOUBLE_DURATION;
  bool autoInUse = false;
  bool doubleInUse = false;

  bool IsFirstGame() const { return m_isFirstGame; }
  void SetIsFirstGame(bool value) { m_isFirstGame.Set(value); }

 private:
  void InitMsg();
  void ClearMsg();

  // [bool on, ADType type]: a grant starts its bonus at full length, an off stops it.
  void OnUseAD(const MsgArgs& args);
  void OnRefreshDuration(const MsgArgs& args);

  SavedField<bool> m_isFirstGame{"IS_FIRST_GAME", true};
};

}  // namespace rw
