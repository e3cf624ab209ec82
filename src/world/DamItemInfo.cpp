/*
 * Runs one dam floor through its life: it is offered, bought, built from delivered pieces, opened,
 * levelled and prestiged, and it pays money while open. The constructor loads level, prestige,
 * state, offset gold and tree use from saved values. RefreshProfit gathers research and
 * achievement factors, then RefreshData derives prestige factor, production time and gain. After a
 * change of level, prestige or factor, one of the two must run before income is read. Callback
 * fields inform subscribers, and Send messages carry the same events further.
 */
#include "world/DamItemInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefProduct.h"
#include "framework/refdata/RefWorld.h"
#include "meta/ADHelper.h"
#include "meta/ADMgr.h"
#include "meta/AchievementMgr.h"
#include "meta/BoostMgr.h"
#include "meta/CEOMgr.h"
#include "meta/GuideMgr.h"
#include "sdk/core/SDKBundle.h"
#include "types/AchievementType.h"
#include "types/MissionType.h"
#include "ui/GuideWindow.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using Quenvar::Bundles::SDKBundle;

// These names end the saved keys, so renaming one would leave existing saves without that value.
constexpr const char* FLOOR_LEVEL = "FLOOR_LEVEL";
constexpr const char* FLOOR_PRESTIGE_LEVEL = "FLOOR_PRESTIGE_LEVEL";
constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
constexpr const char* OFFSET_GOLD = "OFFSET_GOLD";
constexpr const char* USED_TREE = "USED_TREE";

// Construction weight of each floor: higher floors need more pieces for the same time.
constexpr float kBuildMul[] = {1, 5, 10, 17, 27};

// Lock-lane pull time and drag speed by level step 1 to 5; other steps take the last value.
constexpr float kPullTimes[] = {6.5f, 5.5f, 4.5f, 4.5f, 4.0f};
// The level stays within 0 to 25, so the other steps come down to step 0, levels 0 to 4.
constexpr float kPullTimeOther = 8.5f;
constexpr float kDragSpeeds[] = {0.8f, 0.8f, 0.95f, 0.95f, 0.95f};
constexpr float kDragSpeedOther = 0.65f;

// A missing row becomes nullopt, not 0, so that DamCurves::Speed can fall back to BASE_SPEED; a
// zero speed would end up as a divisor.
std::optional<float> ProductSpeed(int level) {
  const RefProduct* product = RefProduct::GetRef(level);
  if (product == nullptr) return std::nullopt;
  return product->Speed;
}

// Pieces one resource needs. A need that is no positive number (an empty or broken table cell)
// needs nothing, and a huge one is capped so that the floor's total still fits an int.
int PiecesPerResource(float need, int resources) {
  // Written as a negation because NaN fails every comparison: need <= 0 would let it through.
  if (!(need > 0)) return 0;
  // The integer division rounds down: three resources are capped at 715827882 each, together
  // 2147483646. The cap is tested before the cast, since casting a float too large for an int is
  // undefined.
  const double limit = std::numeric_limits<int>::max() / resources;
  if (need >= limit) return static_cast<int>(limit);
  return static_cast<int>(std::ceil(need));
}

}  // namespace

// Members are initialised in declaration order, so worldIndex and curIndex must be declared ahead
// of the saved fields, whose keys are built from them. Floor rows are numbered from 1, hence
// curIndex_ + 1. The row may be null, which leaves the floor without waiting time or resources.
DamItemInfo::DamItemInfo(int worldIndex_, int curIndex_)
    : worldIndex(worldIndex_),
      curIndex(curIndex_),
      lineIndex(DamCurves::LineIndex(worldIndex_, curIndex_)),
      refFloor(RefFloor::GetRef(curIndex_ + 1)),
      m_level(Key(FLOOR_LEVEL), 0, SavedRange<int>{0, MAX_LEVEL}),
      m_prestigeLv(Key(FLOOR_PRESTIGE_LEVEL), 0, SavedRange<int>{0, curIndex_ + 1}),
      m_state(Key(UNLOCK_STATE), UnlockState::Lock),
      m_offsetGold(Key(OFFSET_GOLD), 0),
      m_useTree(Key(USED_TREE), 0),
      m_index2World(DamCurves::IsIndex2World(worldIndex_, static_cast<int>(RefWorld::cacheMap().size()))) {
  m_level.Load();
  m_prestigeLv.Load();
  // Only an open floor has a level; a damaged state cannot send it back to waiting.
  if (!m_state.Load() && m_level >= 1) SetState(UnlockState::Unlock);
  m_offsetGold.Load();
  m_useTree.Load();
  // Floor 0 has no floor below whose opening would offer it through DamInfo::SetToWait, so it
  // offers itself.
  if (curIndex == 0 && m_state == UnlockState::Lock) SetState(UnlockState::WaitUnlock);

  const bool firstFloorOfTheGame = curIndex == 0 && worldIndex == 1;
  TotalUnlockTime = firstFloorOfTheGame || refFloor == nullptr ? 0 : refFloor->WaitTime;
  CurTotalTime = TotalUnlockTime * minuteToSecond;
  // Runs after the loads because gain depends on level and prestige. Passing true skips the world
  // type check and its message while the floor is still being constructed.
  RefreshProfit(true);
  // Must follow the assignment of CurTotalTime, from which the piece counts are worked out.
  AnalysBuildResource();
}

std::string DamItemInfo::Key(const char* field) const {
  // Floor 3 of world 2 stores its level under Bam_2_3_FLOOR_LEVEL.
  return engine::Format("Bam_{0}_{1}_{2}", worldIndex, curIndex, field);
}

// ---- Prices and curves ----

double DamItemInfo::GetUnlockCost(int index) const {
  // -1 means this floor; other values count from 1, so 3 prices floor index 2.
  return DamCurves::UnlockCost(worldIndex, index == -1 ? curIndex : index - 1);
}

double DamItemInfo::GetUpgradeCost() const {
  const CEOSkillType priceSkill = curIndex <= 2 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
  return DamCurves::UpgradeCost(worldIndex, curIndex, m_level, CurPrestigeProfit,
                                CEOMgr::Instance().GetTypeAddition(priceSkill));
}

double DamItemInfo::GetUpgradeCostByLevel(int damIndex, int targetLevel) const {
  // Factor 1 and addition 0 leave out this floor's prestige and the CEO skill, giving the plain
  // master price.
  return DamCurves::UpgradeCost(worldIndex, damIndex, targetLevel, 1, 0);
}

float DamItemInfo::GetSpeed() {
  // Without a level productTime keeps its previous value; only a levelled floor recalculates it.
  if (m_level <= 0) return DamCurves::BASE_SPEED;
  const float speed = DamCurves::Speed(m_level, ProductSpeed(m_level), ConveyorSpeedMul);
  // Storing productTime is a side effect that RefreshData depends on, so this is more than a
  // getter.
  productTime = DamCurves::ProductionTime(m_level, speed, m_index2World);
  return speed;
}

double DamItemInfo::GetGain(int level) const {
  const CEOMgr& ceo = CEOMgr::Instance();
  const CEOSkillType sideSkill = curIndex <= 2 ? CEOSkillType::FrontProfits : CEOSkillType::AfterProfits;
  const DamGainFactors factors{.damProfits = ceo.GetTypeAddition(CEOSkillType::DamProfits),
                               .sideProfits = ceo.GetTypeAddition(sideSkill),
                               .productPriceMul = productPriceMul,
                               .revenueMul = revenueMul,
                               .achieveProfit = achieveProfit,
                               .boostMul = BoostMgr::Instance().GetTotalMul()};
  // -1 stands for the current level. For another level the production time is still the current
  // one, which matters only in index-2 worlds.
  return DamCurves::Gain(worldIndex, curIndex, level == -1 ? m_level.Get() : level, CurPrestigeProfit,
                         productTime, m_index2World, factors);
}

double DamItemInfo::GetPerSecondIncome() const {
  const bool doubled = ADMgr::Instance().doubleInUse;
  // passageTime is set only for a lane that pays by passage; without it or without payouts the
  // floor is rated by its production clock.
  if (passageTime && passagePayouts > 0) {
    // A lock lane pays each payout times the factor of the passing boat: its kind's, drawn among the
    // owned kinds, and its escort's extra profit when one meets it.
    const LadderBoatViewMgr& traffic = LadderBoatViewMgr::Instance();
    const double factor = LadderBoatMgr::Instance().GetMeanExtraGain(worldIndex) +
                          traffic.GetEscortShare() * traffic.GetEscortProfitMul();
    const double passage = gain * passagePayouts * factor;
    return DamCurves::PerSecondIncome(passage, passageTime(), doubled);
  }
  return DamCurves::PerSecondIncome(gain, productTime, doubled);
}

double DamItemInfo::GetSecondIncomeByLevel(int level) const {
  const double g = GetGain(level);
  // An open floor is rated at its present production time, whatever level is asked for. A floor
  // without a level has none that fits, so the next line uses the speed of level 1.
  if (m_level > 0) return g / productTime;
  return g / (DamCurves::DISTANCE / DamCurves::Speed(1, ProductSpeed(1), ConveyorSpeedMul));
}

double DamItemInfo::GetPrestigeProfit(int lv) const {
  // 0 asks for the floor's own prestige: at prestige 2 the factor is 4 * 4 = 16.
  return DamCurves::PrestigeProfit(lv != 0 ? lv : m_prestigeLv);
}

// A price that overflowed to infinity (or is NaN) is never affordable: paying it would leave a
// wallet that no later price can be compared with.
bool DamItemInfo::CanUnlock() const {
  const double price = GetUnlockCost(-1);
  return m_level <= MAX_LEVEL - 1 && std::isfinite(price) && CurrencyMgr::Instance().Gold() >= price;
}

bool DamItemInfo::CanUpgrade() const {
  const double price = GetUpgradeCost();
  return m_level <= MAX_LEVEL - 1 && std::isfinite(price) && CurrencyMgr::Instance().Gold() >= price;
}

float DamItemInfo::GetStepProgress() const {
  // At the top level there is no further step to fill, so progress reads as complete.
  if (m_level >= MAX_LEVEL) return 1;
  return static_cast<float>(CurStepLevel()) / STEP_MUL;
}

// ---- Life cycle ----

void DamItemInfo::TryUnlock() {
  // Only an offered floor is bought; paying again for one being built or open would reset it.
  if (m_state != UnlockState::WaitUnlock || !CanUnlock()) return;
  // The price is paid once, before the two routes part; a floor with no building time opens at
  // once, the others go through WaitCount and CountFinish.
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost(-1));
  if (TotalUnlockTime <= 0) {
    Unlock();
  } else {
    SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
    SettingsMgr::Instance().Vibrate(SettingsMgr::kLightImpact);
    SetToWaitTime();
  }
}

void DamItemInfo::SetToWaitTime() {
  // The state comes first: DamInfo routes deliveries to the floor in WaitCount, and handlers of
  // the calls below may already ask for it.
  SetState(UnlockState::WaitCount);
  waitCountAction();
  Send::SendMsg(SendType::CreateCutPeople);
  if (GuideMgr::Instance().CanGuideBuildWorker()) Send::SendMsg(SendType::NextBuildGuide);
  Send::SendMsg(SendType::RefreshSandMachine, {curIndex});
  const WorldInfo* world = WorldMgr::Instance().curWorld;
  if (world != nullptr && world->adCarInUse) Send::SendMsg(SendType::PauseADCar, {false});
  if (curIndex == 0 && worldIndex >= 2) SDKBundle::TrackCustomEvent("Unlock_BuildingWorker", {worldIndex, 1});
  // A construction that needs no piece (no resources configured) would wait for a delivery that
  // never comes.
  if (CheckCurFinish()) SetToCountFinish();
}

void DamItemInfo::SetToCountFinish() {
  // Leaving WaitCount takes the floor out of DamInfo's construction routing, so later pieces no
  // longer reach it. It stays in CountFinish until Unlock is called.
  SetState(UnlockState::CountFinish);
  countFinishAction();
  const WorldInfo* world = WorldMgr::Instance().curWorld;
  if (world == nullptr || !world->adCarInUse) Send::SendMsg(SendType::DisableADCarCanUse, {curIndex});
}

void DamItemInfo::Unlock() {
  // Opening an open floor again would put it back to level 1.
  if (m_state == UnlockState::Unlock) return;
  // State, level and derived values are settled before the first message goes out, so a listener
  // of RefreshIncome reads the gain of level 1 and not that of level 0.
  SetState(UnlockState::Unlock);
  SetLevel(1);
  RefreshData(false);
  Send::SendMsg(SendType::RefreshIncome);
  unlockAcion();
  Send::SendMsg(SendType::UnlockDam, {curIndex, worldIndex, true});
  const double floorNumber = curIndex + 1;
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::ReachFloor, floorNumber, worldIndex});
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::ReachFloorAny, floorNumber, worldIndex});
  const GuideMgr& guide = GuideMgr::Instance();
  // Line index 1 is floor 0 of world 1, the floor the start guide waits for.
  if (lineIndex == 1 && guide.IsGuide() && guide.CurGuideType() == GuideType::StartGuide) {
    Send::SendMsg(SendType::NextGuide);
  }
  SDKBundle::TrackCustomEvent("Unlock_Dam", {worldIndex, curIndex + 1});
  ADHelper::Instance().CheckShowInterAD(InterAdType::UnlockDam, true);
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
  SettingsMgr::Instance().Vibrate(SettingsMgr::kLightImpact);
  // Opening floor 0 also counts as opening the world itself.
  if (curIndex == 0) {
    Send::SendMsg(SendType::WorldUnlock, {worldIndex});
    Send::SendMsg(SendType::MissionValueAdd, {MissionType::UnlockFactory, 1.0, worldIndex});
  }
  // Only worlds of the first round, those with a number up to the row count, are reported here.
  // Floors 2 and 4 add an event of their own; floor 4 of world 2 sends Floor_Unlock_10.
  if (worldIndex <= static_cast<int>(RefWorld::cacheMap().size())) {
    SDKBundle::TrackSingularCustomEvent("Floor_Unlock");
    if (curIndex == 2 || curIndex == 4) {
      SDKBundle::TrackSingularCustomEvent(engine::Format("Floor_Unlock_{0}", lineIndex));
    }
  }
  SDKBundle::LevelTotalEvent();
}

bool DamItemInfo::TryUpgrade() {
  if (m_state != UnlockState::Unlock || !CanUpgrade()) return false;
  // Has to come before SetLevel, because the price is computed from the current level and would
  // otherwise be that of the next one.
  CurrencyMgr::Instance().MinusCoin(GetUpgradeCost());
  // Going from level 4 to 5 raises the step from 0 to 1 and refreshes model and drag speed; going
  // from 5 to 6 does not.
  const int oldStep = m_level / STEP_MUL;
  SetLevel(m_level + 1);
  RefreshData(false);
  upgradeAction();
  if (m_level / STEP_MUL > oldStep) {
    Send::SendMsg(SendType::RefreshDragSpeed, {curIndex});
    refreshModelAction(false);
  }
  if (m_prestigeLv == 0 && worldIndex == 1) Send::SendMsg(SendType::ShowRate, {lineIndex, m_level.Get()});
  GuideMgr& guide = GuideMgr::Instance();
  // Level 2 without prestige is reached by the very first upgrade of the first floor; clearing the
  // flag keeps the scale guide from starting again.
  if (guide.CanGuideScale() && worldIndex == 1 && curIndex == 0 && m_prestigeLv == 0 && m_level == 2) {
    guide.m_canGuideScale = false;
    if (GuideWindow* window = GuideWindow::Instance()) window->SetScale();
  }
  Send::SendMsg(SendType::DamUpgradeSuccess);
  return true;
}

void DamItemInfo::PrestigeUpgrade() {
  // The prestige window calls this after its ad; the floor may have changed in the meantime.
  if (m_state != UnlockState::Unlock || !CanReset()) return;
  SetPrestigeLv(m_prestigeLv + 1);
  // The floor starts over at level 1 with a factor four times as high. With no other bonuses,
  // floor 0 of world 1 then earns 80 per cycle instead of 20, and its first upgrade costs 480
  // instead of 120.
  SetLevel(1);
  RefreshData(false);
  Send::SendMsg(SendType::RefreshIncome);
  // Handlers run after RefreshData, so they see the new level, gain and price.
  resetAction();
  upgradeAction();
  refreshModelAction(false);
  SDKBundle::TrackCustomEvent(engine::Format("PrestigeUp:{0:0000}_{1:000}", lineIndex, m_prestigeLv.Get()),
                              {});
}

void DamItemInfo::Update() {
  if (m_state != UnlockState::Unlock) return;
  produceTimer += engine::Time::deltaTime;
  if (produceTimer >= productTime) {
    // The timer restarts at zero and drops any excess, so one call pays at most once, however long
    // the frame was.
    produceTimer = 0;
    GainOnce(1);
  }
  if (canCollectCount) {
    collectTimer += engine::Time::deltaTime;
    if (collectTimer >= collectDuration) {
      collectTimer = 0;
      // The flag counts down and is passed along each time: starting from 2, the callback receives
      // 2, 1 and 0, one per collectDuration, and then collecting stops.
      collectOnceAction(collectFlag);
      collectFlag -= 1;
      if (collectFlag < 0) {
        collectFlag = 0;
        canCollectCount = false;
      }
    }
  }
}

// Resets running counters and timers only; level, prestige, state and offset gold stay as they
// are.
void DamItemInfo::Clear() {
  stepIndex = 0;
  produceTimer = 0;
  curCount = 0;
  collectTimer = 0;
  canCollectCount = false;
  collectFlag = -1;
  for (auto& build : buildInfoList) build->Clear();
}

void DamItemInfo::ResetAll() {
  SetLevel(1);
  SetPrestigeLv(0);
  SetState(UnlockState::Lock);
  SetOffsetGold(0);
  SetUseTree(0);
  for (auto& build : buildInfoList) build->ResetAll();
  // The constructor is what fills this list and offers floor 0, so a floor has to be created anew
  // after a reset to be buildable.
  buildInfoList.clear();
}

void DamItemInfo::RefreshProfit(bool isInit) {
  const UpgradeMgr& research = UpgradeMgr::Instance();
  // Set before the message below, because GetDragSpeed multiplies by it and a listener would
  // otherwise read the old value.
  ConveyorSpeedMul = 1 + research.GetProfit(ProfitType::ConveyorSpeed);
  if (!isInit && WorldMgr::Instance().GetWorldType() == WorldType::Ladder) {
    Send::SendMsg(SendType::RefreshDragSpeed, {curIndex});
  }
  productPriceMul = 1 + research.GetProfit(ProfitType::ProductPrice);
  // Revenue research applies to floors 0 to 2 only; floors 3 and 4 keep the revenueMul they have.
  if (curIndex <= 2) revenueMul = 1 + research.GetProfit(ProfitType::Revenue);
  // Taking the larger value means that a refresh can raise the achievement factor but not lower
  // it.
  achieveProfit = std::max(achieveProfit, AchievementMgr::Instance().GetProfit(worldIndex));
  // Comes last, since the gain is computed from the factors set above.
  RefreshData(false);
}

void DamItemInfo::RefreshData(bool /*isCEOUpgrade*/) {
  // Integer division makes this grow by step: levels 0 to 4 give 45, level 12 gives 45 * 2 + 45 =
  // 135.
  maxCount = 45 * (m_level / STEP_MUL) + 45;
  CurPrestigeProfit = GetPrestigeProfit(0);
  // Called for the productTime it stores. It must precede GetGain, which scales by that time in
  // index-2 worlds, and the prestige factor must be set before both.
  GetSpeed();
  gain = GetGain(-1);
}

void DamItemInfo::GainOnce(float extraGain) {
  const double money = gain * (ADMgr::Instance().doubleInUse ? 2 : 1) * extraGain;
  // NaN would stick to the wallet for good: no later sum or price comparison could recover it.
  if (std::isnan(money)) return;
  // The amount is added to this floor's own store and also reported to CurrencyMgr, so the two
  // have to receive the same figure.
  SetOffsetGold(m_offsetGold + money);
  CurrencyMgr::Instance().AddOffsetGain(money);
  showFlyMoney();
  refreshMoneyTextAction();
  Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, curIndex + 1, 1});
}

void DamItemInfo::CollectOffsetGold() {
  // CurrencyMgr was told of this money at each GainOnce, so collecting only empties the floor's
  // own store and adds nothing. The callbacks run only if curCount showed something to collect.
  SetOffsetGold(0);
  if (curCount > 0) {
    curCount = 0;
    collectAction();
    refreshMoneyAction();
  }
}

// ---- Lock lanes ----

float DamItemInfo::GetPullTime(bool isLastStep) const {
  const int step = m_level / STEP_MUL;
  const float t = step >= 1 && step <= 5 ? kPullTimes[step - 1] : kPullTimeOther;
  // Steps before the last take half the time: level 12 is step 2, so 5.5 seconds for the last step
  // and 2.75 for an earlier one.
  return (isLastStep ? 1.0f : 0.5f) * t;
}

float DamItemInfo::GetDragSpeed() const {
  const int step = m_level / STEP_MUL;
  const float d = step >= 1 && step <= 5 ? kDragSpeeds[step - 1] : kDragSpeedOther;
  return d * ConveyorSpeedMul;
}

// ---- Construction ----

void DamItemInfo::AnalysBuildResource() {
  std::vector<BuildItemType> kinds;
  const std::string text = refFloor != nullptr ? refFloor->BuildResoures : "";
  std::size_t start = 0;
  // Allowing start to equal the size turns a trailing comma into an empty entry, which is logged
  // like any other bad one. An empty text skips the loop and logs nothing.
  while (start <= text.size() && !text.empty()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string entry = text.substr(start, comma - start);
    int number = 0;
    if (engine::TryParseInt(entry, number) && number >= 1 && number <= 3) {
      // The table counts resources from 1 and the enum from 0. Bad entries are left out and the
      // remaining ones share the work.
      kinds.push_back(static_cast<BuildItemType>(number - 1));
    } else {
      engine::Log::Error(
          engine::Format("Floor {0}: build resource \"{1}\" is not 1, 2 or 3", curIndex + 1, entry));
    }
    start = comma + 1;
  }
  // Without resources the list stays empty, CheckCurFinish holds at once and SetToWaitTime moves
  // straight on to CountFinish.
  if (kinds.empty()) {
    totalBuildCount = 0;
    return;
  }
  const int k = static_cast<int>(kinds.size());
  // If CurTotalTime / takeOnceTime is 30, floor 1 with two resources needs 30 * 5 / 2 = 75 pieces
  // of each, 150 in total.
  const float need = CurTotalTime / takeOnceTime * kBuildMul[curIndex] / static_cast<float>(k);
  const int c = PiecesPerResource(need, k);
  totalBuildCount = k * c;
  for (BuildItemType kind : kinds) buildInfoList.push_back(std::make_unique<BuildInfo>(this, kind, c));
}

bool DamItemInfo::CheckCurFinish() const {
  return std::all_of(buildInfoList.begin(), buildInfoList.end(),
                     [](const auto& b) { return b->CheckFinish(); });
}

BuildItemType DamItemInfo::GetCurBuildType() const {
  for (const auto& build : buildInfoList) {
    // Entries are worked off in table order, so the first unfinished one names the current
    // resource. GetBuildLeftCount and AddBuildOffset pick their entry by the same test and thus
    // agree with it.
    if (!build->CheckFinish()) return build->type;
  }
  return BuildItemType::Wood;
}

int DamItemInfo::GetBuildLeftCount() const {
  for (const auto& build : buildInfoList) {
    if (!build->CheckFinish()) return build->GetLeftCount();
  }
  return 0;
}

void DamItemInfo::AddBuildOffset(int count) {
  for (auto& build : buildInfoList) {
    if (!build->CheckFinish()) {
      build->AddBuildOffset(count);
      return;
    }
  }
}

// A piece, and a released reservation, count in one entry only: the first of its resource that
// still waits for pieces, even if a floor row lists the resource twice.
BuildInfo* DamItemInfo::FirstOpenEntry(BuildItemType type) const {
  for (const auto& build : buildInfoList) {
    if (build->type == type && !build->CheckRealFinish()) return build.get();
  }
  return nullptr;
}

void DamItemInfo::AddBuildCount(BuildItemType itemType) {
  if (BuildInfo* build = FirstOpenEntry(itemType)) build->AddBuildCount();
}

void DamItemInfo::ADMinusOffset(BuildItemType type, int count) {
  BuildInfo* build = FirstOpenEntry(type);
  if (build == nullptr) return;
  // Released before the message is built, so the number sent already includes the freed pieces:
  // with 10 needed, 4 delivered and 3 still reserved, it is 3.
  build->ADMinusOffset(count);
  Send::SendMsg(SendType::CheckIdleCutPeople,
                {build->maxCount - build->BuildFinishCount() - build->offsetCount});
}

void DamItemInfo::CheckFinishBuild() {
  // One completed resource is not enough; the floor moves on when every entry is finished.
  if (CheckCurFinish()) SetToCountFinish();
}

float DamItemInfo::GetTotalBuildRate() const {
  // Nothing to build counts as built, rather than 0 / 0.
  if (totalBuildCount <= 0) return 1;
  int delivered = 0;
  for (const auto& build : buildInfoList) delivered += build->BuildFinishCount();
  // The casts prevent integer division: 30 of 150 pieces give 0.2, not 0.
  return static_cast<float>(delivered) / static_cast<float>(totalBuildCount);
}

}  // namespace rw
