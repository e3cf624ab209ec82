#pragma once

#include "framework/Singleton.h"

namespace rw {

// The player holder; the game keeps nothing in it, and every step is empty.
class PlayerMgr : public Singleton<PlayerMgr> {
 public:
  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  void StartBattle() {}
  void OnUpdate() {}
};

}  // namespace rw
