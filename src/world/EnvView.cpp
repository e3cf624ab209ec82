/*
 * Builds and animates the scenery of the current world: props, dolphin, monster and the monster's
 * unlock panel. SetData finds the scene markers, builds what the saved states call for and then
 * listens to EnvInfo for later changes. Unlocks go through EnvInfo, which saves the state and
 * calls back here, so the view doesn't change a state by itself. The dolphin's walk is kept in
 * dolphinMoveFlag and isAddFlag, which GetDolphinMoveRandomPos reads and advances. Clear has to
 * run before another world is bound, or the old world's callbacks would still reach this view.
 */
#include "world/EnvView.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "meta/ADHelper.h"
#include "types/EnumNames.h"
#include "world/EnvInfo.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* Child(const GameObject* root, const char* path) { return root->transform()->Find(path); }

}  // namespace

void EnvView::SetData(GameObject* itemGO_, EnvInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  envPointRoot = Child(itemGO_, "PointRoot");
  envRoot = Child(itemGO_, "EnvRoot");
  dolphinMoveRoot = Child(itemGO_, "DolphinMoveRoot");
  monsterPoint = Child(itemGO_, "MonsterCreatePoint");
  Transform* panel = Child(itemGO_, "WMUnlockUI");
  monsterUnlockGO = panel != nullptr ? panel->gameObject() : nullptr;
  Transform* button = Child(itemGO_, "WMUnlockUI/btnUnlock");
  btnUnlockMonster = button != nullptr ? button->gameObject()->GetComponent<engine::Button>() : nullptr;
  // Needs the markers and the panel found above. The callbacks are added afterwards, so building
  // from saved states is not mixed with live changes.
  InitEnv();
  info->createDolphin.Add(this, [this] { CreateRedDolphin(); });
  info->monsterToWait.Add(this, [this] { MonstertToWait(); });
  info->unlockDolphin.Add(this, [this] { UnlockDolphin(); });
  info->unlockMonster.Add(this, [this] { UnlockMonster(); });
  info->enableDolphin.Add(this, [this](bool shown) { EnableDolphin(shown); });
  info->enableMonster.Add(this, [this](bool shown) { EnableMonster(shown); });
  if (engine::Button* pressed = btnUnlockMonster.get())
    unlockListener = pressed->onClick.AddListener([this] { OnMonsterUnlockClick(); });
}

void EnvView::Clear() {
  if (info != nullptr) {
    info->createDolphin.Remove(this);
    info->monsterToWait.Remove(this);
    info->unlockDolphin.Remove(this);
    info->unlockMonster.Remove(this);
    info->enableDolphin.Remove(this);
    info->enableMonster.Remove(this);
  }
  // The button belongs to the scene object, so its listener has to be removed by the id kept from
  // SetData.
  if (engine::Button* pressed = btnUnlockMonster.get()) pressed->onClick.RemoveListener(unlockListener);
  unlockListener = 0;
  // Puts the walk back to its start: lane 0, heading towards higher lanes.
  isAddFlag = true;
  dolphinMoveFlag = 0;
  if (RedDolphinProxy* dolphin = redDolphin.get()) dolphin->Recycle();
  if (MonsterProxy* lakeMonster = monster.get()) lakeMonster->Recycle();
  redDolphin = nullptr;
  monster = nullptr;
  if (Transform* root = envRoot.get()) {
    // Runs backwards, so a child that leaves the root doesn't shift the ones still to be visited.
    for (int i = root->childCount() - 1; i >= 0; --i)
      ObjectPool::Instance().Recycle(root->GetChild(i)->gameObject(), true);
  }
  info = nullptr;
}

void EnvView::InitEnv() {
  const WorldType type = WorldMgr::Instance().GetWorldType();
  Transform* points = envPointRoot.get();
  // Template names count from 1 and the points from 0, so prop 1 stands on point 0. A prop without
  // a point stays where the pool put it.
  for (int k = 1; k <= ENV_COUNT; ++k) {
    GameObject* prop = ObjectPool::Instance().Get("Env", engine::Format("ENV_D_{0}_{1}", EnumName(type), k),
                                                  envRoot.get(), false);
    if (prop == nullptr || points == nullptr || k - 1 >= points->childCount()) continue;
    const Transform* point = points->GetChild(k - 1);
    prop->transform()->SetPosition(point->position());
    prop->transform()->SetRotation(point->rotation());
  }
  RefreshEnv(true);
  Send::SendMsg(SendType::LoadTree, {type});
  // The Magma world gets its props but no dolphin, monster or panel setup from here.
  if (type == WorldType::Magma) return;
  if (info->DolphinState() == UnlockState::Unlock || info->DolphinState() == UnlockState::WaitUnlock)
    CreateRedDolphin();
  if (GameObject* panel = monsterUnlockGO.get()) {
    panel->SetActive(info->MonsterState() == UnlockState::WaitUnlock);
    // The state decides whether the panel is active, while the offer cycle only scales it. A panel
    // bound while its offer is hidden therefore shrinks to zero.
    EnableMonster(info->isEnableMonster);
  }
  if (info->MonsterState() == UnlockState::Unlock) CreateMonster();
}

void EnvView::RefreshEnv(bool isInit) {
  Transform* root = envRoot.get();
  if (info == nullptr || root == nullptr) return;
  const int open = WorldMgr::Instance().GetUnlockDamCount();
  // Prop i needs i + 2 open floors: with three open, props 0 and 1 show.
  for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(i + 1 < open);
  if (isInit) return;
  // The prop that the latest floor revealed: three open floors give index 1. One floor gives -1,
  // and six give 4, past the last of four props, so neither pops anything.
  const int newest = open - 2;
  if (newest < 0 || newest >= root->childCount()) return;
  Transform* prop = root->GetChild(newest);
  engine::Tweens::KillAll(prop);
  prop->SetLocalScale(Vector3::zero());
  engine::Tweens::Scale(prop, 1.0f, ENABLE_DURATION);
}

// Works out the waypoint for the current lane first and moves the walk on afterwards, so the
// caller gets the present position and the next call gets the following one. Without isChange the
// same waypoint can be asked for again.
Vector3 EnvView::GetDolphinMoveRandomPos(DolphinTurnType& turnType, bool isChange) {
  const WorldMgr& worlds = WorldMgr::Instance();
  const int lanes = worlds.GetDolphinMoveFlagCount();
  const int lane = dolphinMoveFlag;
  const WorldType type = worlds.GetWorldType();
  const float nearer = (type == WorldType::Science || type == WorldType::Glacier) ? 1.0f : 0.0f;
  const float height = dolphinMoveRoot ? dolphinMoveRoot->position().y : 0.0f;
  // Lanes lie 2.4 apart, so lane 2 is at x = 5.0. The way up the lanes runs at z 1.35 and the way
  // back at 0.75, both 1.0 less in the Science and Glacier worlds.
  const Vector3 point{static_cast<float>(lane) * 2.4f + 0.2f, height, (isAddFlag ? 1.35f : 0.75f) - nearer};
  // A single lane has no turn, and neither do the lanes between the two ends.
  if (lanes == 1) {
    turnType = DolphinTurnType::None;
  } else if (lane == lanes - 1) {
    turnType = isAddFlag ? DolphinTurnType::RU : DolphinTurnType::RD;
  } else if (lane == 0) {
    turnType = isAddFlag ? DolphinTurnType::LU : DolphinTurnType::LD;
  } else {
    turnType = DolphinTurnType::None;
  }
  // At an end lane only the direction flips, so that lane is visited twice, once on each z line.
  // Three lanes give 0, 1, 2, 2, 1, 0 and then start over.
  if (isChange) {
    if (isAddFlag) {
      if (lane < lanes - 1) {
        ++dolphinMoveFlag;
      } else {
        isAddFlag = false;
      }
    } else if (lane > 0) {
      --dolphinMoveFlag;
    } else {
      isAddFlag = true;
    }
  }
  return point;
}

Vector3 EnvView::GetMonsterMoveRandomPos() const {
  const float z = engine::Random::Range(13.0f, 24.5f);
  const float x = engine::Random::Range(-6.0f, 3.0f);
  // Only x and z are random; the height stays that of the creation marker.
  return {x, monsterPoint ? monsterPoint->position().y : 0.0f, z};
}

void EnvView::SetUnlockDolphin() {
  // EnvInfo saves the new state and then calls back into UnlockDolphin, which updates the actor.
  if (info != nullptr) info->SetUnlockDolphin();
}

void EnvView::CreateRedDolphin() {
  GameObject* root = itemGO.get();
  // An existing dolphin is kept, so a repeated call cannot put a second one in the scene.
  if (root == nullptr || info == nullptr || redDolphin) return;
  GameObject* go = ObjectPool::Instance().Get("Item", "Dolphin Red", root->transform(), false);
  if (go == nullptr) return;
  DolphinTurnType turn = DolphinTurnType::None;
  // Takes the first waypoint and already advances the walk, so the dolphin's next request leads
  // onward instead of back to where it stands.
  go->transform()->SetPosition(GetDolphinMoveRandomPos(turn, true));
  go->transform()->SetEulerAngles({0, 90, 0});
  redDolphin = go->GetComponent<RedDolphinProxy>();
  RedDolphinProxy* dolphin = redDolphin.get();
  if (dolphin == nullptr) {
    engine::Log::Error("EnvView: \"Dolphin Red\" carries no RedDolphinProxy");
    return;
  }
  dolphin->SetView(this, info->DolphinState() == UnlockState::Unlock);
  // The offer may be in its hidden phase when the scene is built, so the current flag is passed
  // on.
  dolphin->SetToEnable(info->isEnableDolphin);
}

void EnvView::CreateMonster() {
  GameObject* root = itemGO.get();
  // Reached both from InitEnv and from a fresh unlock; the check on monster keeps it to one.
  if (root == nullptr || monster) return;
  GameObject* go = ObjectPool::Instance().Get("Item", "LN Monster", root->transform(), false);
  if (go == nullptr) return;
  if (const Transform* point = monsterPoint.get()) go->transform()->SetPosition(point->position());
  go->transform()->SetEulerAngles({0, 90, 0});
  monster = go->GetComponent<MonsterProxy>();
  if (MonsterProxy* lakeMonster = monster.get()) {
    lakeMonster->SetView(this);
  } else {
    engine::Log::Error("EnvView: \"LN Monster\" carries no MonsterProxy");
  }
}

void EnvView::MonstertToWait() {
  GameObject* panel = monsterUnlockGO.get();
  if (panel == nullptr || info == nullptr) return;
  panel->SetActive(true);
  // Activating the panel doesn't touch its scale, which may still be zero from a hidden offer, so
  // it is tweened to match the flag.
  EnableMonster(info->isEnableMonster);
}

void EnvView::UnlockDolphin() {
  if (RedDolphinProxy* dolphin = redDolphin.get()) dolphin->Unlock();
}

void EnvView::UnlockMonster() {
  if (GameObject* panel = monsterUnlockGO.get()) panel->SetActive(false);
  CreateMonster();
  const Vector3 point = monsterPoint ? monsterPoint->position() : Vector3::zero();
  // Sent after the monster is created, so it is in place when the camera is told to go there.
  Send::SendMsg(SendType::CameraToMonster, {point});
}

void EnvView::EnableDolphin(bool shown) {
  if (RedDolphinProxy* dolphin = redDolphin.get()) dolphin->SetToEnable(shown);
}

void EnvView::EnableMonster(bool shown) {
  GameObject* panel = monsterUnlockGO.get();
  if (panel == nullptr) return;
  // Show and hide work on the same scale, so a tween in the opposite direction must end first.
  engine::Tweens::KillAll(panel->transform());
  engine::Tweens::Scale(panel->transform(), shown ? MONSTER_PANEL_SCALE : 0.0f, ENABLE_DURATION);
}

void EnvView::OnMonsterUnlockClick() {
  if (info == nullptr) return;
  // The callback captures the world's id instead of this view or its info, since the view may be
  // bound to another world by the time the ad ends.
  const int worldID = info->worldIndex;
  ADHelper::Instance().CheckShowRewardAD(
      AdType::UnlockMonster, [worldID] { SuccessAD(worldID); }, true);
}

void EnvView::SuccessAD(int worldID) {
  WorldInfo* world = WorldMgr::Instance().GetWorld(worldID);
  // Changes the data of the world the ad was watched for. If that world is still bound here, its
  // callback runs UnlockMonster; if not, the saved state brings the monster in at the next
  // SetData.
  if (world != nullptr && world->envInfo != nullptr) world->envInfo->SetUnlockMonster();
}

}  // namespace rw
