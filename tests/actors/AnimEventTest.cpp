// The animation-event relay in the booted game: clip events reach the hooks of that name at their
// frame, end a money text or a fade, and leave unknown names alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "actors/AnimEventMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateInstantiator.h"
#include "framework/ObjectPool.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using test::GameHarness;

// An animated object whose one clip of `length` seconds raises `events` ([time, name] pairs).
engine::GameObject* Animated(const nlohmann::json& events, float length, bool loop) {
  nlohmann::json clip = {
      {"name", "Play"}, {"length", length}, {"loop", loop}, {"events", nlohmann::json::array()}};
  for (const auto& event : events) clip["events"].push_back({{"time", event[0]}, {"name", event[1]}});
  const nlohmann::json root = {
      {"name", "Actor"},
      {"components", {{{"type", "Animator"}, {"states", {clip}}}, {{"type", "AnimEventMgr"}}}}};
  return engine::Instantiate(*engine::SceneTemplate::FromJson(root, "Prefab/Test/Actor"));
}

TEST(AnimEventTest, EachEventCallsItsHookAtItsFrameAndOnlyItsHook) {
  GameHarness game;
  engine::GameObject* actor =
      Animated({{0.25, "CutTreeOnce"}, {0.5, "HammerHit"}, {0.75, "Unheard"}, {0.9, "DrinkFinish"}}, 1, true);
  AnimEventMgr* relay = actor->GetComponent<AnimEventMgr>();
  std::string heard;
  int owner = 0;
  relay->cutTreeOnceAction.Add(&owner, [&] { heard += "cut "; });
  relay->hitAction.Add(&owner, [&] { heard += "hit "; });
  relay->sandWaterFX.Add(&owner, [&] { heard += "splash "; });

  game.RunSeconds(0.3);
  EXPECT_EQ(heard, "cut ");
  game.RunSeconds(1);  // into the second loop: the unknown name and the hook without subscriber pass
  EXPECT_EQ(heard, "cut hit cut ");

  relay->cutTreeOnceAction.Remove(&owner);
  game.RunSeconds(1);
  EXPECT_EQ(heard, "cut hit cut hit ");
}

// A money text returns itself to the pool once per play of its clip, and is reused from there.
TEST(AnimEventTest, AMoneyTextEndsInThePoolOncePerPlay) {
  GameHarness game;
  engine::GameObject* text = Animated({{0.5, "MoneyTextFinish"}}, 0.6f, false);
  text->SetName("MoneyText(Clone)");
  game.RunSeconds(0.4);
  EXPECT_TRUE(text->activeSelf());
  game.RunSeconds(0.2);
  EXPECT_FALSE(text->activeSelf());
  EXPECT_EQ(text->transform()->parent(), ObjectPool::Instance().GetTrans());
  game.RunSeconds(1);  // idle in the pool: no second recycle
  EXPECT_EQ(ObjectPool::Instance().GetGO("", "MoneyText", nullptr, false), text);
  EXPECT_EQ(ObjectPool::Instance().GetGO("", "MoneyText", nullptr, false), nullptr);
}

TEST(AnimEventTest, AFadeOutSwitchesItsObjectOff) {
  GameHarness game;
  engine::GameObject* fade = Animated({{0.2, "FadeOutFinish"}}, 0.5f, false);
  game.RunSeconds(0.3);
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_FALSE(fade->IsDestroyed());
}

}  // namespace
}  // namespace rw
