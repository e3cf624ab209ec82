// The dam's decoration in the booted start world: the hammering worker throws a spark at each blow,
// and the ambient walker that nothing starts, or that is started without a point to walk to, stands
// idle where it is; given a point it walks there, waits and walks again.
#include <gtest/gtest.h>

#include "actors/people/HelmetPeopleProxy.h"
#include "actors/people/OtherPeopleProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::Vector3;
using test::GameHarness;

template <class T>
T* Decor(const char* name) {
  engine::GameObject* people = WorldViewMgr::Instance().GetPeopleGO();
  engine::Transform* found =
      people != nullptr ? people->transform()->Find(std::string("Decor/") + name) : nullptr;
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

TEST(DamWalkersTest, TheHammeringWorkerSparksAtTheHammersHeadAtEachBlow) {
  GameHarness game;
  auto* helmet = Decor<HelmetPeopleProxy>("HelmetMan");
  ASSERT_NE(helmet, nullptr);
  EXPECT_FLOAT_EQ(helmet->bodyMesh->sharedMaterial->GetFloat("_Outline"), 0.1f);
  engine::GameObject* spark = nullptr;
  for (int frame = 0; frame < 60 && spark == nullptr; ++frame) {
    game.Step();
    spark = engine::Scene::Current().Find("spark(Clone)");
  }
  ASSERT_NE(spark, nullptr);
  EXPECT_LT(Vector3::Distance(spark->transform()->position(), helmet->hitPoint->position()), 1e-4f);
  EXPECT_FLOAT_EQ(spark->transform()->eulerAngles().y, 180);
}

TEST(DamWalkersTest, AWalkerWithoutAPointStandsIdleAndOneWithAPointWalksWaitsAndWalksAgain) {
  GameHarness game;
  auto* walker = Decor<OtherPeopleProxy>("OtherMan");
  ASSERT_NE(walker, nullptr);
  const Vector3 start = walker->transform()->position();
  game.RunSeconds(3);
  EXPECT_EQ(walker->fsm.ActiveStateId(), PeopleState::None);
  walker->SetToOther();
  game.RunSeconds(3);
  EXPECT_EQ(walker->fsm.ActiveStateId(), PeopleState::Idle);
  EXPECT_EQ(walker->transform()->position(), start);

  walker->navPos = start + Vector3{1, 0, 0};
  walker->fsm.RequestStateChange(PeopleState::Idle);
  EXPECT_EQ(walker->fsm.ActiveStateId(), PeopleState::Move);
  EXPECT_TRUE(walker->anim->GetBool("Move"));
  game.RunSeconds(5);
  EXPECT_LE(Vector3::Distance(walker->transform()->position(), *walker->navPos), walker->arriveDis);
  EXPECT_FALSE(walker->anim->GetBool("Move"));
}

}  // namespace
}  // namespace rw
