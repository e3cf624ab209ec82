// The port of one world: the pier with its docks, or the observation tower in lock worlds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/SavedField.h"
#include "world/CallbackList.h"
#include "world/UnlockState.h"

namespace rw {

// Offered when the second dam floor opens, bought with gold, then gathering gold per delivery (a
// boat unloading, a tourist leaving the tower) and a diamond every 120 s until the player collects.
// State and the income per second captured at purchase are saved; what waits on the pier is held in
// memory and banked into the wallet when the world is left or the game saves.
class PortInfo {
 public:
  static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
  static constexpr const char* SECOND_INCOME = "SECOND_INCOME";
  static constexpr int MAX_PORT = 3;
  static constexpr float GAIN_DIAMOND_DURATION = 120.0f;
  static constexpr float X_DIS = 0.6f;
  static constexpr float Y_DIS = 0.15f;
  static constexpr float Z_DIS = -0.3f;
  static constexpr float RANDOM_MIN_X = -1.9f;
  static constexpr float RANDOM_MAX_X = 11.0f;
  static constexpr float RANDOM_MIN_Z = 13.6f;
  static constexpr float RANDOM_MAX_Z = 21.3f;
  static constexpr float BOAT_BOX_X_DIS = -0.1f;
  static constexpr float BOAT_BOX_Y_DIS = 0.05f;
  static constexpr float BOAT_BOX_Z_DIS = -0.05f;
  static constexpr float PORT_BOX_X_DIS = -0.135f;
  static constexpr float PORT_BOX_Y_DIS = 0.075f;
  static constexpr float PORT_BOX_Z_DIS = -0.085f;
  static constexpr int BOARD_MAX_BOX = 54;
  static constexpr int PORT_MONEY_MAX = 200;
  static constexpr int VIEW_POS_PRE_LEVEL = 4;

  explicit PortInfo(int worldIndex);
  PortInfo(const PortInfo&) = delete;
  PortInfo& operator=(const PortInfo&) = delete;

  UnlockState State() const { return m_state; }
  void SetState(UnlockState value) { m_state.Set(value); }
  double SecondIncome() const { return m_secondIncome; }
  void SetSecondIncome(double value) { m_secondIncome.Set(value); }
  double PortGold() const { return m_portGold; }
  void SetPortGold(double value);
  double PortDiamond() const { return m_portDiamond; }
  void SetPortDiamond(double value);

  void Update();
  double GetUnlockCost() const;
  bool CanUnlock() const;
  void TryUnlock();
  void SetToWait();
  // The player collects: true when gold or diamonds were paid.
  bool Collect();
  // A boat unloaded or a tourist left the tower.
  void PortGainOnce();
  // The gold of one delivery: it grows with the time since the last collect.
  double GetGain() const;
  void AddDiamond();
  bool CheckPortUnlock() const { return m_state == UnlockState::Unlock; }
  bool CheckPortCurrency() const { return m_portGold > 0 || m_portDiamond > 0; }
  // One storey of four seats per boat level, plus the top.
  void RefreshWorldData();
  // Reserves a free tower seat chosen at random; level and index -1 when the tower is full.
  void GetViewPos(int& level, int& index);
  void ReleaseUseTower(int level, int index);
  // What waits on the pier goes into the wallet, so that no earned money is lost.
  void BankCurrency();
  void Clear();
  void ResetAll();
  std::string GetKey(const char* fieldName) const;

  // Local positions of money bundle `i` on the pier and of box `i` on a dock board.
  static engine::Vector3 GetMoneyPos(int i);
  static engine::Vector3 GetBoardBoxPos(int i) {
    const int inLayer = i % 9;
    return {static_cast<float>(inLayer % 3) * PORT_BOX_X_DIS, static_cast<float>(i / 9) * PORT_BOX_Y_DIS,
            static_cast<float>(inLayer / 3) * PORT_BOX_Z_DIS};
  }
  static engine::Vector3 GetRandomPos();

  const int worldIndex;
  int MoneyModelCount = 0;
  float diamondTimer = 0;
  float collectTimer = 0;
  bool canTip = true;
  float tipCD = 60;
  float tipTimer = 0;
  // Tower seats: one list of four per storey, true while free.
  std::vector<std::vector<bool>> canUseList;

  CallbackList<> refreshDiamondAction;
  CallbackList<> refreshGoldAction;
  CallbackList<> flyMoneyAction;
  CallbackList<> flyDiamondAction;
  CallbackList<> waitAction;
  CallbackList<> unlockAction;
  CallbackList<> collectBox;

 private:
  SavedField<UnlockState> m_state;
  SavedField<double> m_secondIncome;
  double m_portGold = 0;
  double m_portDiamond = 0;
};

}  // namespace rw
