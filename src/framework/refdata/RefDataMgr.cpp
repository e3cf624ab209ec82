/*
 * Fills the in-memory configuration tables by handing each row type's shared map to the loaders
 * inherited from the base manager. The map argument alone selects the table, since its type
 * carries the key and row types. InitBasic does this synchronously for the whole set, while Init
 * runs one table as a routine and waits for it. Lookups elsewhere search these same maps, so they
 * find nothing until the matching load has run.
 */
#include "framework/refdata/RefDataMgr.h"

#include "engine/scene/Scene.h"
#include "framework/CoDelegator.h"
#include "framework/refdata/RefAchievement.h"
#include "framework/refdata/RefBoatUpgrade.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefCEO.h"
#include "framework/refdata/RefCEOSkill.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefDynamo.h"
#include "framework/refdata/RefFactoryUpgrade.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefGate.h"
#include "framework/refdata/RefLadderBoat.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefPrestigeReward.h"
#include "framework/refdata/RefProduct.h"
#include "framework/refdata/RefPull.h"
#include "framework/refdata/RefRewardIcon.h"
#include "framework/refdata/RefShop.h"
#include "framework/refdata/RefSpin.h"
#include "framework/refdata/RefTipGift.h"
#include "framework/refdata/RefTipGuide.h"
#include "framework/refdata/RefTipNews.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"

namespace rw {

// RefSign and RefTask are not loaded: their maps stay empty.
void RefDataMgr::InitBasic() {
  // cacheMap() returns a reference to the one map of its row type, so the rows land where
  // RefWorld's own lookups search. A new row type needs its own line here, or its map stays empty.
  LoadGeneric(RefWorld::cacheMap());
  LoadGeneric(RefProduct::cacheMap());
  LoadGeneric(RefBoost::cacheMap());
  LoadGeneric(RefUnits::cacheMap());
  LoadGeneric(RefAchievement::cacheMap());
  LoadGeneric(RefCEO::cacheMap());
  LoadGeneric(RefCEOSkill::cacheMap());
  LoadGeneric(RefMission::cacheMap());
  LoadGeneric(RefShop::cacheMap());
  LoadGeneric(RefSpin::cacheMap());
  LoadGeneric(RefTipGift::cacheMap());
  LoadGeneric(RefTipGuide::cacheMap());
  LoadGeneric(RefTipNews::cacheMap());
  LoadGeneric(RefUpgrade::cacheMap());
  LoadGeneric(RefDynamo::cacheMap());
  LoadGeneric(RefBoatUpgrade::cacheMap());
  LoadGeneric(RefFloor::cacheMap());
  LoadGeneric(RefLanguage::cacheMap());
  LoadGeneric(RefFactoryUpgrade::cacheMap());
  LoadGeneric(RefDescItem::cacheMap());
  LoadGeneric(RefGate::cacheMap());
  LoadGeneric(RefPrestigeReward::cacheMap());
  LoadGeneric(RefRewardIcon::cacheMap());
  LoadGeneric(RefLadderBoat::cacheMap());
  LoadGeneric(RefPull::cacheMap());
}

engine::Routine RefDataMgr::Init() {
  engine::Log::Info("RefDataMgr Init Start!!!");
  // The load runs as a separate routine; the handle is kept only to ask whether it is still
  // running.
  engine::RoutineHandle load = CoDelegator::StartRoutine(Co_LoadGeneric(RefLanguage::cacheMap()));
  // The lambda copies the handle and looks up the current scene at each check. The end message
  // therefore means that the load has stopped running, not that it succeeded.
  co_await engine::WaitUntil{[load] { return !engine::Scene::Current().routines().IsRunning(load); }};
  engine::Log::Info("RefDataMgr Init End!!!");
}

}  // namespace rw
