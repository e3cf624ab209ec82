#pragma once

#include "framework/Singleton.h"

namespace rw {

// The tutorials' state as the rest of the game reads it. Until the tutorials are built, none runs.
class GuideMgr : public Singleton<GuideMgr> {
 public:
  void Init() {}

  bool IsGuide() const { return m_isGuide; }
  bool CanGuideCollectMoney() const { return m_canGuideCollectMoney; }

  bool m_isGuide = false;
  bool m_canGuideCollectMoney = false;
};

}  // namespace rw
