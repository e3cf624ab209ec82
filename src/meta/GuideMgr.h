#pragma once

#include "framework/SavedField.h"
#include "framework/Singleton.h"
#include "meta/GuideBuildPeopleType.h"
#include "meta/GuidePrestigeType.h"
#include "meta/GuideType.h"

namespace rw {

// The tutorials' state as the rest of the game reads it. Until the tutorials are built, none runs.
class GuideMgr : public Singleton<GuideMgr> {
 public:
  static constexpr const char* CAN_TIP_COLLECT = "CAN_TIP_COLLECT";

  void Init() { m_canTipCollect.Load(); }

  bool IsGuide() const { return m_isGuide; }
  // The hint over a truck back with cash shows until the first truck is collected.
  bool CanTipCollect() const { return m_canTipCollect; }
  void SetCanTipCollect(bool value) { m_canTipCollect.Set(value); }
  bool CanGuideCollectMoney() const { return m_canGuideCollectMoney; }
  // The pinch-zoom hint waits for the first floor's second level.
  bool CanGuideScale() const { return m_canGuideScale; }
  // The construction tutorial runs, and the step it is at.
  bool CanGuideBuildWorker() const { return m_canGuideBuildWorker; }
  GuideBuildPeopleType GuideBuildType() const { return m_guideBuildType; }
  // The steps the main and the prestige tutorials are at.
  GuideType CurGuideType() const { return m_curGuideType; }
  rw::GuidePrestigeType GuidePrestigeType() const { return m_guidePrestigeType; }
  // The world reset: the main tutorial is over.
  void ResetAll() { m_isGuide = false; }

  bool m_isGuide = false;
  bool m_canGuideCollectMoney = false;
  bool m_canGuideScale = false;
  bool m_canGuideBuildWorker = false;
  GuideBuildPeopleType m_guideBuildType = GuideBuildPeopleType::None;
  GuideType m_curGuideType = GuideType::StartGuide;
  rw::GuidePrestigeType m_guidePrestigeType = rw::GuidePrestigeType::None;
  SavedField<bool> m_canTipCollect{CAN_TIP_COLLECT, true};
};

}  // namespace rw
