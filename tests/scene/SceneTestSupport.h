#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateInstantiator.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "harness/GameHarness.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw::test {

inline WorldView& Scene() { return *WorldViewMgr::Instance().View(); }
inline DamItemView& FloorView(int index) { return *WorldViewMgr::Instance().GetDamItemView(index); }
inline DamItemInfo& CurFloor(int index) {
  return *WorldMgr::Instance().curWorld->damInfo->infoList.at(index);
}

// The object at a slash path under `root`; the test fails when there is none.
inline engine::Transform* At(const engine::GameObject* root, const std::string& path) {
  engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
  EXPECT_NE(found, nullptr) << path;
  return found;
}

inline bool Shown(const engine::Transform* t) { return t != nullptr && t->gameObject()->activeSelf(); }

inline std::vector<engine::Transform*> Children(const engine::Transform* t) {
  return t != nullptr ? t->children() : std::vector<engine::Transform*>{};
}

// Idle in the pool: inactive, under the pool root.
inline bool InPool(const engine::GameObject* go) {
  return !go->activeSelf() && go->transform()->parent() == ObjectPool::Instance().PoolTrans();
}

// Saves floors 0 to count - 1 of `world` as open at `level` with `prestige`, and the next one as
// offered.
inline void SaveOpenFloors(int world, int count, int level, int prestige = 0) {
  for (int i = 0; i < count; ++i) {
    LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", world, i), "Unlock");
    LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_LEVEL", world, i), level);
    LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_PRESTIGE_LEVEL", world, i), prestige);
  }
  if (count < 5) LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", world, count), "WaitUnlock");
}

// Boots again in `world`, every world up to it opened.
inline void RestartIn(GameHarness& game, int world) {
  LocalSave::SetInt("CUR_WORLD_ID", world);
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", world);
  game.Restart();
}

// The resting heights of the boards of step model `step` in a template, the step models being the
// children of `steps` ("ModelRoot/ModelBG/Model" in a floor, "Model" in a prestige model); leaf 0's
// height for boards with leaves. Read from a fresh copy of the template.
inline std::vector<float> TemplateBoardHeights(const std::string& path, const std::string& steps, int step) {
  std::vector<float> heights;
  auto source = engine::Resources::LoadTemplate(path);
  if (!source) return heights;
  engine::GameObject* copy = engine::Instantiate(*source);
  for (engine::Transform* board :
       copy->transform()->Find(steps)->GetChild(step)->Find("BoardRoot")->children()) {
    heights.push_back(board->childCount() > 0 ? board->GetChild(0)->localPosition().y
                                              : board->localPosition().y);
  }
  engine::GameObject::Destroy(copy);
  return heights;
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

inline int ErrorCount(const engine::CapturingLogSink& log) {
  int errors = 0;
  for (const auto& record : log.Records()) {
    if (record.type == engine::LogType::Error || record.type == engine::LogType::Exception) ++errors;
  }
  return errors;
}

}  // namespace rw::test
