/*
 * Owns the single WorldView and stands between it and the rest of the game. InitView takes the
 * current world from WorldMgr, fetches its scene from the pool and binds the two; RefreshWorld on
 * the bus repeats this and announces ChangeFinish at the end of the frame. The other handlers
 * unpack message arguments and pass them to the view, while the getters hand out scene points with
 * a neutral result as long as no view exists. WorldMgr must have chosen its current world before
 * Init, or nothing is shown.
 */
#include "world/WorldViewMgr.h"

#include "engine/core/Log.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/refdata/RefWorld.h"
#include "types/ADType.h"
#include "world/WorldMgr.h"

namespace rw {

// The view is built before the handlers are registered, so the first message already finds it in
// place.
void WorldViewMgr::Init() {
  InitView();
  InitMsg();
}

// Serves both the first build and each rebuild. The WorldView object is reused, so a rebuild
// clears it first and the old scene is back in the pool before the next one is taken. Clear also
// removes callbacks from the old WorldInfo, which therefore must still exist when this runs.
void WorldViewMgr::InitView() {
  if (view) {
    view->Clear();
  } else {
    view = std::make_unique<WorldView>();
  }
  WorldInfo* world = WorldMgr::Instance().curWorld;
  // Leaving here keeps the view allocated but unbound, so messages and queries still reach it.
  if (world == nullptr) {
    engine::Log::Error("WorldViewMgr: there is no current world to show");
    return;
  }
  // The scene is looked up by the Name in the world's table row. If the pool returns null, the
  // view stays unbound and the income check below is skipped.
  engine::GameObject* scene = ObjectPool::Instance().Get("World", world->refWorld->Name, false);
  if (scene != nullptr) view->SetData(scene, world);
  // A lock world's money per second follows the pace of its lanes, known once they are shown.
  WorldMgr& worlds = WorldMgr::Instance();
  // Must follow SetData, which shows the lanes. The two figures are compared exactly: with 480
  // from GetIncome against a stored 500 the income is recalculated, while equal figures save the
  // call.
  if (scene != nullptr && worlds.GetWorldType() == WorldType::Ladder &&
      world->GetIncome() != worlds.SecondIncome())
    worlds.RefreshSecondIncome();
}

// Returns the scene to the pool but keeps the WorldView, so the null tests in the getters still
// pass afterwards and the calls go to an unbound view. InitView binds it again.
void WorldViewMgr::ReleaseWorld() {
  if (view) view->Clear();
}

// Each registration here needs its twin in ClearMsg with the same message and the same method. A
// handler added to only one of the two lists would either stay registered after ClearMsg or never
// be called.
void WorldViewMgr::InitMsg() {
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&WorldViewMgr::OnStartBattle>(this));
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&WorldViewMgr::OnGoldChange>(this));
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&WorldViewMgr::OnLangChange>(this));
  // Two messages share this handler because the port's hint dot depends on both the diamonds held
  // and the port's level. Each still needs its own unregistration.
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&WorldViewMgr::OnPortDiamondUI>(this));
  Send::RegisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of<&WorldViewMgr::OnPortDiamondUI>(this));
  Send::RegisterMsg(SendType::ChangeWaitLockUI,
                    BroadcastCallBack::Of<&WorldViewMgr::OnChangeWaitLockUI>(this));
  Send::RegisterMsg(SendType::EnablePortUpgrade,
                    BroadcastCallBack::Of<&WorldViewMgr::OnEnablePortUpgrade>(this));
  Send::RegisterMsg(SendType::CloseDetail, BroadcastCallBack::Of<&WorldViewMgr::OnCloseDetail>(this));
  Send::RegisterMsg(SendType::RefreshWorld, BroadcastCallBack::Of<&WorldViewMgr::OnRefreshWorld>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&WorldViewMgr::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::ChangeScanningState,
                    BroadcastCallBack::Of<&WorldViewMgr::OnChangeScanningState>(this));
  Send::RegisterMsg(SendType::SetServiceTargetState,
                    BroadcastCallBack::Of<&WorldViewMgr::OnSetServiceTargetState>(this));
  Send::RegisterMsg(SendType::EnableUnlockForkUI,
                    BroadcastCallBack::Of<&WorldViewMgr::OnEnableUnlockForkUI>(this));
  Send::RegisterMsg(SendType::BuildUpgrade, BroadcastCallBack::Of<&WorldViewMgr::OnBuildUpgrade>(this));
  Send::RegisterMsg(SendType::RefreshSandMachine,
                    BroadcastCallBack::Of<&WorldViewMgr::OnRefreshSandMachine>(this));
  Send::RegisterMsg(SendType::RefreshBoardBox, BroadcastCallBack::Of<&WorldViewMgr::OnRefreshBoardBox>(this));
  Send::RegisterMsg(SendType::UseAD, BroadcastCallBack::Of<&WorldViewMgr::OnUseAD>(this));
  Send::RegisterMsg(SendType::DisableADCarCanUse,
                    BroadcastCallBack::Of<&WorldViewMgr::OnDisableADCarCanUse>(this));
  Send::RegisterMsg(SendType::CheckPullBoat, BroadcastCallBack::Of<&WorldViewMgr::OnCheckPullBoat>(this));
}

// No callback objects are kept from InitMsg; each one is built again from the same method and this
// object, so it has to be called on the instance that registered.
void WorldViewMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&WorldViewMgr::OnStartBattle>(this));
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&WorldViewMgr::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&WorldViewMgr::OnLangChange>(this));
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&WorldViewMgr::OnPortDiamondUI>(this));
  Send::UnregisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of<&WorldViewMgr::OnPortDiamondUI>(this));
  Send::UnregisterMsg(SendType::ChangeWaitLockUI,
                      BroadcastCallBack::Of<&WorldViewMgr::OnChangeWaitLockUI>(this));
  Send::UnregisterMsg(SendType::EnablePortUpgrade,
                      BroadcastCallBack::Of<&WorldViewMgr::OnEnablePortUpgrade>(this));
  Send::UnregisterMsg(SendType::CloseDetail, BroadcastCallBack::Of<&WorldViewMgr::OnCloseDetail>(this));
  Send::UnregisterMsg(SendType::RefreshWorld, BroadcastCallBack::Of<&WorldViewMgr::OnRefreshWorld>(this));
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&WorldViewMgr::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::ChangeScanningState,
                      BroadcastCallBack::Of<&WorldViewMgr::OnChangeScanningState>(this));
  Send::UnregisterMsg(SendType::SetServiceTargetState,
                      BroadcastCallBack::Of<&WorldViewMgr::OnSetServiceTargetState>(this));
  Send::UnregisterMsg(SendType::EnableUnlockForkUI,
                      BroadcastCallBack::Of<&WorldViewMgr::OnEnableUnlockForkUI>(this));
  Send::UnregisterMsg(SendType::BuildUpgrade, BroadcastCallBack::Of<&WorldViewMgr::OnBuildUpgrade>(this));
  Send::UnregisterMsg(SendType::RefreshSandMachine,
                      BroadcastCallBack::Of<&WorldViewMgr::OnRefreshSandMachine>(this));
  Send::UnregisterMsg(SendType::RefreshBoardBox,
                      BroadcastCallBack::Of<&WorldViewMgr::OnRefreshBoardBox>(this));
  Send::UnregisterMsg(SendType::UseAD, BroadcastCallBack::Of<&WorldViewMgr::OnUseAD>(this));
  Send::UnregisterMsg(SendType::DisableADCarCanUse,
                      BroadcastCallBack::Of<&WorldViewMgr::OnDisableADCarCanUse>(this));
  Send::UnregisterMsg(SendType::CheckPullBoat, BroadcastCallBack::Of<&WorldViewMgr::OnCheckPullBoat>(this));
}

// Arguments are read by position: an int at 0, then a bool at 1. The sender has to pack them in
// this order and with these types.
void WorldViewMgr::OnChangeScanningState(const MsgArgs& args) {
  if (view) view->Scanning().ChangeScanningState(ArgAt<int>(args, 0), ArgAt<bool>(args, 1));
}

// Reads two ints and then a bool. The call goes straight to the service view without a world type
// test, though that view is bound only in lock worlds.
void WorldViewMgr::OnSetServiceTargetState(const MsgArgs& args) {
  if (view) view->Service().SetTargetState(ArgAt<int>(args, 0), ArgAt<int>(args, 1), ArgAt<bool>(args, 2));
}

void WorldViewMgr::OnStartBattle(const MsgArgs&) {
  if (view) view->StartBattle();
}

void WorldViewMgr::OnGoldChange(const MsgArgs&) {
  if (view) view->RefreshGoldUI();
}

// Reaches only the dynamo view, and only outside lock worlds.
void WorldViewMgr::OnLangChange(const MsgArgs&) {
  if (view) view->RefreshText();
}

void WorldViewMgr::OnPortDiamondUI(const MsgArgs&) {
  if (view) view->RefreshPortDiamondUI();
}

// The flag tells the port panel (true) from the factory panel (false).
void WorldViewMgr::OnChangeWaitLockUI(const MsgArgs& args) {
  if (view) view->ChangeWaitLockUI(ArgAt<bool>(args, 0));
}

void WorldViewMgr::OnEnablePortUpgrade(const MsgArgs&) {
  if (view) view->EnablePortUpgrade();
}

void WorldViewMgr::OnCloseDetail(const MsgArgs& args) {
  if (view) view->CloseDetail(ArgAt<int>(args, 0));
}

// The scene is replaced at once, inside the message, but the announcement waits for the end of the
// frame, so listeners to ChangeFinish run after the frame's other work.
void WorldViewMgr::OnRefreshWorld(const MsgArgs&) {
  InitView();
  // Two rebuilds in one frame announce the finished scene once.
  if (delayCreateNew) CoDelegator::StopRoutine(delayCreateNew);
  delayCreateNew = CoDelegator::StartRoutine(DelayCreateNew());
}

// Started only by OnRefreshWorld, so the first build in Init sends no ChangeFinish.
engine::Routine WorldViewMgr::DelayCreateNew() {
  co_await engine::WaitForEndOfFrame{};
  // The handle is emptied before the message goes out. If a listener answers ChangeFinish with
  // another RefreshWorld, OnRefreshWorld then starts a new routine instead of stopping the one
  // that is still running.
  delayCreateNew = {};
  Send::SendMsg(SendType::ChangeFinish);
}

// Only the snow is refreshed from the bus. The shore areas and the scenery follow through the
// callbacks that SetData hooked into the WorldInfo.
void WorldViewMgr::OnUnlockDam(const MsgArgs&) {
  if (view) view->RefreshSnow();
}

// Turns the door, where the world has one, as well as switching the factory panel.
void WorldViewMgr::OnEnableUnlockForkUI(const MsgArgs& args) {
  if (view) view->EnableUnlockForkUI(ArgAt<bool>(args, 0));
}

void WorldViewMgr::OnBuildUpgrade(const MsgArgs&) {
  if (view) view->BuildUpgrade();
}

void WorldViewMgr::OnRefreshSandMachine(const MsgArgs& args) {
  if (view) view->RefreshSandMachine(ArgAt<int>(args, 0));
}

void WorldViewMgr::OnRefreshBoardBox(const MsgArgs& args) {
  if (view) view->RefreshBoardBox(ArgAt<int>(args, 0));
}

// The type sits at position 1 and the on or off flag at 0. For example, true with ADCar sets the
// car to work, and false with GoldDolphin ends that use. Other ad types travel in the same message
// and are ignored here.
void WorldViewMgr::OnUseAD(const MsgArgs& args) {
  if (!view) return;
  switch (ArgAt<ADType>(args, 1)) {
    case ADType::ADCar:
      view->UseADCar(ArgAt<bool>(args, 0));
      break;
    case ADType::GoldDolphin:
      view->UseGoldDolphin(ArgAt<bool>(args, 0));
      break;
    default:
      break;
  }
}

void WorldViewMgr::OnDisableADCarCanUse(const MsgArgs& args) {
  if (view) view->DisableADCarCanUse(ArgAt<int>(args, 0));
}

// The pointer is only handed on to the pull view; this class neither keeps nor frees it.
void WorldViewMgr::OnCheckPullBoat(const MsgArgs& args) {
  if (view) view->CheckPullBoat(ArgAt<LadderBoatProxy*>(args, 0));
}

// Like the other pointer getters, gives null before the first InitView, and callers have to test
// for it. An existing view can return null as well, when the scene has no such child.
engine::GameObject* WorldViewMgr::GetPeopleGO() const { return view ? view->GetPeopleGO() : nullptr; }

// Null in lock worlds, where SetData does not look for a car.
engine::GameObject* WorldViewMgr::GetCarGO() const { return view ? view->GetCarGO() : nullptr; }

engine::Transform* WorldViewMgr::GetCameraArea() const { return view ? view->GetCameraArea() : nullptr; }

// The zero vector stands in when there is no view, so a caller cannot tell it from a real point at
// the origin.
engine::Vector3 WorldViewMgr::GetDamCameraPosByIndex(int index) const {
  return view ? view->GetDamCameraPosByIndex(index) : engine::Vector3::zero();
}

// Asks the ladder view whatever the world type, just as GetDamItemView asks the dam view. The
// caller has to pick the one that fits the current world.
LadderItemView* WorldViewMgr::GetLadderItemView(int index) const {
  return view ? view->GetLadderItemView(index) : nullptr;
}

engine::Vector3 WorldViewMgr::GetViewPointByIndex(int index) const {
  return view ? view->GetViewPointByIndex(index) : engine::Vector3::zero();
}

DamItemView* WorldViewMgr::GetDamItemView(int index) const {
  return view ? view->GetDamItemView(index) : nullptr;
}

// Unlike the item view getters, this one chooses between ladder and dam view by world type, so one
// call serves both kinds of world.
engine::Transform* WorldViewMgr::GetDamResourceRoot(int index) const {
  return view ? view->GetDamResourceRoot(index) : nullptr;
}

engine::Vector3 WorldViewMgr::GetBtnBuildPos() const {
  return view ? view->GetBtnBuildPos() : engine::Vector3::zero();
}

engine::Transform* WorldViewMgr::GetGuidePoint() const { return view ? view->GetGuidePoint() : nullptr; }

// Only lock worlds have these points; elsewhere, and for an index out of range, the result is
// null.
engine::Transform* WorldViewMgr::GetOverPoint(int index) const {
  return view ? view->GetOverPoint(index) : nullptr;
}

engine::Transform* WorldViewMgr::GetServiceBoatPoint() const {
  return view ? view->Service().GetBoatPoint() : nullptr;
}

engine::Transform* WorldViewMgr::GetTakeBattery() const { return view ? view->GetTakeBattery() : nullptr; }

engine::Transform* WorldViewMgr::GetWaitPoint(int areaIndex, int index) const {
  return view ? view->GetWaitPoint(areaIndex, index) : nullptr;
}

engine::Transform* WorldViewMgr::GetResourceRoot() const { return view ? view->GetResourceRoot() : nullptr; }

ResourceProxy* WorldViewMgr::GetTargetTree(int index, BuildItemType type) const {
  return view ? view->GetTargetTree(index, type) : nullptr;
}

engine::Transform* WorldViewMgr::GetCutPeopleTakeSandPoint(int index, int pointIndex) const {
  return view ? view->GetCutPeopleTakeSandPoint(index, pointIndex) : nullptr;
}

engine::Transform* WorldViewMgr::GetBuildCarTakeSandPoint(int index) const {
  return view ? view->GetBuildCarTakeSandPoint(index) : nullptr;
}

// Resolves to the tower in a lock world and to the pier in an ordinary one, as do the two port
// button getters that follow.
engine::Transform* WorldViewMgr::GetCollectPoint() const { return view ? view->GetCollectPoint() : nullptr; }

engine::Transform* WorldViewMgr::GetPortCollectBtn() const {
  return view ? view->GetPortCollectBtn() : nullptr;
}

engine::Transform* WorldViewMgr::GetPortBtnUpgrade() const {
  return view ? view->GetPortBtnUpgrade() : nullptr;
}

// An empty optional marks a missing position, so here, unlike in the plain vector getters, the
// origin remains a usable answer.
std::optional<engine::Vector3> WorldViewMgr::GetFishingPos(bool isFishing, int index) const {
  if (!view) return std::nullopt;
  return view->GetFishingPos(isFishing, index);
}

engine::Transform* WorldViewMgr::GetOtherBoxRoot(int index) const {
  return view ? view->GetOtherBoxRoot(index) : nullptr;
}

engine::Transform* WorldViewMgr::GetBoardBoxRoot(int index) const {
  return view ? view->GetBoardBoxRoot(index) : nullptr;
}

// The three outputs are nulled first, so a caller that ignores a false result does not go on with
// pointers from an earlier call. Without a view the && stops before the tower is asked.
bool WorldViewMgr::GetLevelPoint(engine::Transform*& outPoint, engine::Transform*& midPoint,
                                 engine::Transform*& viewPoint, int level, int index) const {
  outPoint = midPoint = viewPoint = nullptr;
  return view && view->GetLevelPoint(outPoint, midPoint, viewPoint, level, index);
}

// Fishing is bound by scene child and info alone, not by world type, so this can apply to both
// kinds of world.
engine::Vector3 WorldViewMgr::GetFishingSpotPointByIndex(int index) const {
  return view ? view->GetFishingSpotPointByIndex(index) : engine::Vector3::zero();
}

engine::Vector3 WorldViewMgr::GetShowPointByIndex(int index) const {
  return view ? view->GetShowPointByIndex(index) : engine::Vector3::zero();
}

// The scanning view is bound only in lock worlds, and the index goes to it unchecked.
engine::Vector3 WorldViewMgr::GetScanningPointByIndex(int index) const {
  return view ? view->GetScanningPointByIndex(index) : engine::Vector3::zero();
}

engine::Transform* WorldViewMgr::GetFishMoveRoot() const { return view ? view->GetFishMoveRoot() : nullptr; }

engine::Transform* WorldViewMgr::GetIntoPoolPoint() const {
  return view ? view->GetIntoPoolPoint() : nullptr;
}

engine::Transform* WorldViewMgr::GetBoatOutPoint() const { return view ? view->GetBoatOutPoint() : nullptr; }

engine::Transform* WorldViewMgr::GetFishingBoatCreatePoint() const {
  return view ? view->GetFishingBoatCreatePoint() : nullptr;
}

}  // namespace rw
