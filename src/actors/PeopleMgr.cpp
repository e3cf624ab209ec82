/*
 * Spawns, tracks and recycles three kinds of pooled people: build workers, money carriers and
 * photo tourists. Broadcast messages drive it: a restart finds the scene's roots, empties the
 * three lists, resets the timers and schedules the workers, and further messages add, wake or
 * remove people in between. Update runs the two timed spawns, each behind its own flag, and gives
 * waiting workers another look. RecycleAllPeople raises leavingScene, which keeps both timed
 * spawns off until Restart lowers it.
 */
#include "actors/PeopleMgr.h"

#include <algorithm>

#include "actors/people/MoneyPeopleProxy.h"
#include "actors/people/PhotoManProxy.h"
#include "actors/workers/CutPeopleProxy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "facilities/shore/TreeView.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "world/BuildItemInfo.h"
#include "world/BuildMgr.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void PeopleMgr::Init() {
  SetGO();
  InitMsg();
}

// Stops the pending creation because its routine would resume on this manager. People already
// standing in the scene stay listed and are not recycled here.
void PeopleMgr::Clear() {
  ClearMsg();
  if (delayCreatePoeple) CoDelegator::StopRoutine(delayCreatePoeple);
  delayCreatePoeple = {};
}

void PeopleMgr::InitMsg() {
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&PeopleMgr::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&PeopleMgr::OnStartBattle>(this));
  Send::RegisterMsg(SendType::RecycleAllPeople, BroadcastCallBack::Of<&PeopleMgr::OnRecycleAllPeople>(this));
  Send::RegisterMsg(SendType::RecycleMoneyPeople,
                    BroadcastCallBack::Of<&PeopleMgr::OnRecycleMoneyPeople>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&PeopleMgr::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::CreateCutPeople, BroadcastCallBack::Of<&PeopleMgr::OnCreateCutPeople>(this));
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&PeopleMgr::OnCEOUpgrade>(this));
  Send::RegisterMsg(SendType::CheckIdleCutPeople,
                    BroadcastCallBack::Of<&PeopleMgr::OnCheckIdleCutPeople>(this));
  Send::RegisterMsg(SendType::UnlockWorker, BroadcastCallBack::Of<&PeopleMgr::OnUnlockWorker>(this));
  Send::RegisterMsg(SendType::CheckCreatePhotoPeople,
                    BroadcastCallBack::Of<&PeopleMgr::OnCheckCreatePhotoPeople>(this));
  Send::RegisterMsg(SendType::UnlockPort, BroadcastCallBack::Of<&PeopleMgr::OnUnlockPort>(this));
}

// Mirrors InitMsg pair by pair. A message added there needs its line here too, or its handler
// stays registered after Clear.
void PeopleMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&PeopleMgr::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&PeopleMgr::OnStartBattle>(this));
  Send::UnregisterMsg(SendType::RecycleAllPeople,
                      BroadcastCallBack::Of<&PeopleMgr::OnRecycleAllPeople>(this));
  Send::UnregisterMsg(SendType::RecycleMoneyPeople,
                      BroadcastCallBack::Of<&PeopleMgr::OnRecycleMoneyPeople>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&PeopleMgr::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::CreateCutPeople, BroadcastCallBack::Of<&PeopleMgr::OnCreateCutPeople>(this));
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&PeopleMgr::OnCEOUpgrade>(this));
  Send::UnregisterMsg(SendType::CheckIdleCutPeople,
                      BroadcastCallBack::Of<&PeopleMgr::OnCheckIdleCutPeople>(this));
  Send::UnregisterMsg(SendType::UnlockWorker, BroadcastCallBack::Of<&PeopleMgr::OnUnlockWorker>(this));
  Send::UnregisterMsg(SendType::CheckCreatePhotoPeople,
                      BroadcastCallBack::Of<&PeopleMgr::OnCheckCreatePhotoPeople>(this));
  Send::UnregisterMsg(SendType::UnlockPort, BroadcastCallBack::Of<&PeopleMgr::OnUnlockPort>(this));
}

// Replaces all the roots together, so none is left over from an earlier scene. Without a people
// object they all become null, and the creators then return before they take anything from the
// pool.
void PeopleMgr::SetGO() {
  itemGO = WorldViewMgr::Instance().GetPeopleGO();
  const GameObject* people = itemGO.get();
  cutPeopleRoot = people != nullptr ? people->transform()->Find("CutPeople/PeopleRoot") : nullptr;
  damPeopleRoot = people != nullptr ? people->transform()->Find("DamPeople/PeopleRoot") : nullptr;
  moveRoot = people != nullptr ? people->transform()->Find("DamPeople/MoveRoot") : nullptr;
  backRoot = people != nullptr ? people->transform()->Find("DamPeople/BackRoot") : nullptr;
  photoPeopleRoot = people != nullptr ? people->transform()->Find("PhotoPeople/PeopleRoot") : nullptr;
  enterRoot = people != nullptr ? people->transform()->Find("PhotoPeople/EnterRoot") : nullptr;
  exitRoot = people != nullptr ? people->transform()->Find("PhotoPeople/ExitRoot") : nullptr;
}

namespace {

// Counts a spawn interval by the frame; at its end a new one of random length starts and the
// answer is true.
bool IntervalOver(float& timer, float& duration) {
  timer += engine::Time::deltaTime;
  if (timer < duration) return false;
  // What ran over the interval is dropped: with a duration of 3 s, a timer at 2.99 and a frame of
  // 0.03 s, 3.02 goes back to 0, not to 0.02. So a long frame brings one spawn at most.
  timer = 0;
  duration = engine::Random::Range(PeopleMgr::DURATION_MIN, PeopleMgr::DURATION_MAX);
  return true;
}

}  // namespace

void PeopleMgr::Update() {
  // The flag is tested first, so a timer stands still while its flag is off and goes on from the
  // same value afterwards.
  if (canCreateDamPeople && IntervalOver(damPeopleTimer, damPeopleDuration)) CreateDamPeople();
  if (canCreatePhotoPeople && IntervalOver(photoPeopleTimer, photoPeopleDuration)) CreatePhotoPeople();
  retryTimer += engine::Time::deltaTime;
  if (retryTimer < kResourceRetrySeconds) return;
  retryTimer = 0;
  for (const auto& worker : cutPeopleList) {
    if (worker && worker->waitsForResource) worker->CheckIdleCutPeople();
  }
}

// May run again while workers stand: CreateOne keeps a worker that is already at the right area.
void PeopleMgr::CreateCutPeople() {
  SetGO();
  for (BuildItemInfo* info : BuildMgr::Instance().GetUnlockList()) CreateOne(info);
}

void PeopleMgr::CreateOne(BuildItemInfo* info) {
  WorldMgr& worlds = WorldMgr::Instance();
  // A negative index means that no floor waits. The count of open floors then serves as the area:
  // with floors 0 to 2 open it is 3, the next one to buy.
  int area = worlds.GetWaitCountIndex();
  const bool waiting = area >= 0;
  if (!waiting) area = worlds.GetUnlockDamCount();
  auto existing = std::find_if(cutPeopleList.begin(), cutPeopleList.end(),
                               [info](const auto& worker) { return worker && worker->info == info; });
  if (existing != cutPeopleList.end()) {
    CutPeopleProxy* worker = existing->get();
    // A worker already at the right area stays, and is only sent to look for work if a floor
    // waits.
    if (worker->areaIndex == area) {
      if (waiting) worker->CheckIdleCutPeople();
      return;
    }
    // Taken off the list before its recycle, while the iterator is still valid; what the recycle
    // sends may reach handlers that use the list.
    cutPeopleList.erase(existing);
    worker->Recycle();
  }
  Transform* root = cutPeopleRoot.get();
  // Past the last area there is no place to stand. A worker of a former area is already recycled
  // by now, so its record is left without one.
  if (root == nullptr || area >= TreeView::kAreaCount) return;
  GameObject* go = ObjectPool::Instance().Get("People", "CutMan", root, false);
  if (go == nullptr) return;
  auto* worker = go->GetComponent<CutPeopleProxy>();
  if (worker == nullptr || worker->ai == nullptr) return;
  // The place among the root's children picks the wait point, so workers side by side under the
  // root ask for different ones: the third child asks for index 2. The ai is warped to the same
  // point to keep it in step with the transform.
  if (Transform* point = WorldViewMgr::Instance().GetWaitPoint(area, go->transform()->GetSiblingIndex())) {
    go->transform()->SetPosition(point->position());
    worker->ai->Warp(point->position());
  }
  cutPeopleList.push_back(worker);
  worker->SetData(area, info);
}

void PeopleMgr::RecycleCutPeople() {
  // The list is emptied first: what a recycle sends may reach the handlers that walk it.
  std::vector<engine::Ref<CutPeopleProxy>> workers;
  workers.swap(cutPeopleList);
  for (auto it = workers.rbegin(); it != workers.rend(); ++it) {
    if (CutPeopleProxy* worker = it->get()) worker->Recycle();
  }
}

// Works out both flags from the world's state: carriers belong to worlds that are not of the
// Ladder type, tourists to Ladder worlds with the port unlocked, so at most one flag comes out
// true. With 3 open floors maxLineIndex is 2; with none it is -1, and the carriers are off.
void PeopleMgr::RefreshCreateFlags() {
  const WorldMgr& worlds = WorldMgr::Instance();
  const int open = worlds.GetUnlockDamCount();
  const bool ladder = worlds.GetWorldType() == WorldType::Ladder;
  canCreateDamPeople = !leavingScene && !ladder && open > 0;
  canCreatePhotoPeople = !leavingScene && ladder && worlds.CheckPortUnlock();
  maxLineIndex = open - 1;
}

void PeopleMgr::CreatePhotoPeople() {
  Transform* root = photoPeopleRoot.get();
  Transform* enter = enterRoot.get();
  // Checked before a viewing place is asked for, so that giving up here leaves none to hand back.
  if (root == nullptr || enter == nullptr || enter->childCount() == 0) return;
  int level = -1;
  int index = -1;
  WorldMgr::Instance().GetViewPos(level, index);
  // No free place: the timed spawn switches itself off rather than ask at each interval, until a
  // message or a refresh turns it on again.
  if (level == -1 || index == -1) {
    canCreatePhotoPeople = false;
    return;
  }
  Transform* outPoint = nullptr;
  Transform* midPoint = nullptr;
  Transform* viewPoint = nullptr;
  WorldViewMgr::Instance().GetLevelPoint(outPoint, midPoint, viewPoint, level, index);
  // Must come before the pool is asked: a tourist that left may be handed out again, and once
  // active its old entry would pass this test and be listed twice.
  std::erase_if(photoManList, [](const engine::Ref<PhotoManProxy>& visitor) {
    return !visitor || !visitor->gameObject()->activeSelf();
  });
  GameObject* go = ObjectPool::Instance().Get("People", "PhotoMan", root, false);
  auto* tourist = go != nullptr ? go->GetComponent<PhotoManProxy>() : nullptr;
  if (tourist == nullptr) {
    if (go != nullptr) ObjectPool::Instance().Recycle(go, true);
    // Nobody will come to this viewing place, so the same level and index are given back.
    Send::SendMsg(SendType::ReleaseUseTower, {level, index});
    return;
  }
  go->transform()->SetPosition(enter->GetChild(0)->position());
  go->transform()->SetRotation(enter->GetChild(0)->rotation());
  photoManList.emplace_back(tourist);
  tourist->SetRoot(enter, exitRoot.get(), outPoint, midPoint, viewPoint, level, index);
}

void PeopleMgr::RecyclePhotoPeople() {
  std::vector<engine::Ref<PhotoManProxy>> tourists;
  tourists.swap(photoManList);
  for (auto it = tourists.rbegin(); it != tourists.rend(); ++it) {
    if (PhotoManProxy* tourist = it->get()) tourist->Recycle();
  }
}

void PeopleMgr::CreateDamPeople() {
  Transform* root = damPeopleRoot.get();
  if (root == nullptr) return;
  GameObject* go = ObjectPool::Instance().Get("People", "MoneyMan", root, false);
  if (go == nullptr) return;
  // A pooled carrier may still have the pose of its last walk.
  go->transform()->SetLocalPosition(engine::Vector3::zero());
  go->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  auto* carrier = go->GetComponent<MoneyPeopleProxy>();
  if (carrier == nullptr) return;
  damPeopleList.push_back(carrier);
  const int line = curLineIndex;
  // Takes the open floors in turn: with maxLineIndex 2 the lines run 0, 1, 2, 0. A floor opened
  // meanwhile joins the round as soon as maxLineIndex grows.
  curLineIndex = curLineIndex >= maxLineIndex ? 0 : curLineIndex + 1;
  carrier->SetToDam(WorldViewMgr::Instance().GetDamItemView(line), moveRoot.get(), backRoot.get());
}

void PeopleMgr::RecycleDamPeople() {
  // Each recycle reports itself and leaves the list; the copy is walked from its end.
  const std::vector<engine::Ref<MoneyPeopleProxy>> carriers = damPeopleList;
  for (auto it = carriers.rbegin(); it != carriers.rend(); ++it) {
    if (MoneyPeopleProxy* carrier = it->get()) carrier->Recycle();
  }
  // Drops what no report removed, such as entries that read null.
  damPeopleList.clear();
}

void PeopleMgr::Restart() {
  SetGO();
  if (delayCreatePoeple) CoDelegator::StopRoutine(delayCreatePoeple);
  // Workers and carriers left behind by a scene that was torn down without RecycleAllPeople go
  // with it.
  RecycleCutPeople();
  RecycleDamPeople();
  RecyclePhotoPeople();
  // Has to be lowered before the refresh, which would otherwise leave both flags off.
  leavingScene = false;
  RefreshCreateFlags();
  damPeopleTimer = 0;
  damPeopleDuration = engine::Random::Range(DURATION_MIN, DURATION_MAX);
  photoPeopleTimer = 0;
  // Tourists get the same random 3 to 7 s as carriers; kPhotoPeopleDuration is only the field's
  // value before the first restart.
  photoPeopleDuration = engine::Random::Range(DURATION_MIN, DURATION_MAX);
  curLineIndex = 0;
  delayCreatePoeple = CoDelegator::StartRoutine(DelayCreatePeople());
}

engine::Routine PeopleMgr::DelayCreatePeople() {
  co_await engine::WaitForSeconds{kCreateDelaySeconds};
  // The wait is over, so the handle is dropped before anything else; Clear and Restart then find
  // no routine to stop.
  delayCreatePoeple = {};
  // Workers come by themselves only if a floor waits for construction; the CreateCutPeople message
  // creates them without this test.
  if (WorldMgr::Instance().GetWaitCountIndex() >= 0) CreateCutPeople();
}

// The refresh counts the new floor in, which can start the carriers. The workers leave, as their
// area is built.
void PeopleMgr::OnUnlockDam(const MsgArgs&) {
  RefreshCreateFlags();
  const Transform* root = cutPeopleRoot.get();
  if (root != nullptr && root->childCount() > 0) RecycleCutPeople();
}

void PeopleMgr::OnStartBattle(const MsgArgs&) { Restart(); }

void PeopleMgr::OnRecycleAllPeople(const MsgArgs&) {
  // Raised before the recycling, so that a message about a freed viewing place sent meanwhile
  // cannot turn the tourists on again.
  leavingScene = true;
  canCreateDamPeople = false;
  canCreatePhotoPeople = false;
  RecycleDamPeople();
  RecycleCutPeople();
  RecyclePhotoPeople();
}

void PeopleMgr::OnCheckCreatePhotoPeople(const MsgArgs& args) {
  canCreatePhotoPeople = !leavingScene && ArgAt<bool>(args, 0);
}

void PeopleMgr::OnUnlockPort(const MsgArgs&) {
  // The message itself tells that the port is open, so only the world type is asked.
  canCreatePhotoPeople = !leavingScene && WorldMgr::Instance().GetWorldType() == WorldType::Ladder;
}

void PeopleMgr::OnRecycleMoneyPeople(const MsgArgs& args) {
  if (args.empty()) return;
  // This form of any_cast gives null on another type instead of throwing. The argument must hold
  // exactly a MoneyPeopleProxy*, and the result points to that pointer, hence the second
  // dereference below.
  const auto* carrier = std::any_cast<MoneyPeopleProxy*>(&args[0]);
  if (carrier == nullptr) return;
  std::erase_if(damPeopleList, [carrier](const auto& listed) { return listed.get() == *carrier; });
}

void PeopleMgr::OnChangeFinish(const MsgArgs&) { Restart(); }

void PeopleMgr::OnCreateCutPeople(const MsgArgs&) { CreateCutPeople(); }

void PeopleMgr::OnCEOUpgrade(const MsgArgs&) {
  for (const auto& worker : cutPeopleList) {
    if (worker) worker->RefreshData();
  }
}

void PeopleMgr::OnCheckIdleCutPeople(const MsgArgs&) {
  for (const auto& worker : cutPeopleList) {
    // Workers in other states are left to finish what they are doing.
    if (worker && (worker->state == CutPeopleState::Idle || worker->state == CutPeopleState::BackToIdle))
      worker->CheckIdleCutPeople();
  }
}

void PeopleMgr::OnUnlockWorker(const MsgArgs& args) {
  // The message may come before the restart of a new scene, so the roots are looked up afresh.
  SetGO();
  CreateOne(ArgAt<BuildItemInfo*>(args, 0));
}

}  // namespace rw
