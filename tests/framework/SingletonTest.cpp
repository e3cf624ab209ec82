/*
 * Checks the lifetime of three kinds of singleton: a plain object, a component living in the
 * scene, and the component variant from the SDK. The first Instance() call finds or creates the
 * object and later calls return the same one, until the registry is reset or the scene object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/Singleton.h"
#include "framework/SingletonMonoBehavior.h"
#include "sdk/core/Singleton.h"

namespace rw {
namespace {

class Counter : public Singleton<Counter> {
 public:
  int value = 0;
};

class Player : public SingletonMonoBehavior<Player> {};

class SdkClock : public Quenvar::Bundles::Internal::SingletonMonoBehavior<SdkClock> {};

class SingletonTest : public ::testing::Test {
 protected:
  // The registry and the current scene outlive a single test, so both are emptied here; otherwise
  // the next test could meet this one's instances.
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
  }
};

TEST_F(SingletonTest, APlainSingletonIsMadeOnceAndDroppedOnTeardown) {
  Counter::Instance().value = 5;
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
  EXPECT_EQ(Counter::Instance().value, 5);
  engine::SingletonRegistry::ResetAll();
  // The 5 went with the old object, so this call has made a new Counter.
  EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(SingletonTest, ASceneSingletonGetsAnObjectNamedAfterItsType) {
  Player& player = Player::Instance();
  EXPECT_EQ(player.gameObject()->name(), "Player");
  EXPECT_EQ(&Player::Instance(), &player);
  EXPECT_EQ(SdkClock::Instance().gameObject()->name(), "SdkClock");
}

TEST_F(SingletonTest, AnExistingComponentIsFoundAndASecondOneDestroysItself) {
  engine::CapturingLogSink log;
  // The duplicate's warning is expected: it is kept off the console and read from the sink
  // instead.
  engine::Log::SetConsoleEnabled(false);
  auto* placed = engine::GameObject::Create("Placed")->AddComponent<Player>();
  EXPECT_EQ(&Player::Instance(), placed);
  engine::GameObject* second = engine::GameObject::Create("Second");
  second->AddComponent<Player>();
  engine::Log::SetConsoleEnabled(true);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "has instance destory Player"));
  EXPECT_EQ(&Player::Instance(), placed);
}

TEST_F(SingletonTest, ADestroyedSceneSingletonIsMadeAgain) {
  engine::Ref<engine::GameObject> first = Player::Instance().gameObject();
  // Read before the destruction, since the Ref no longer leads to the object afterwards.
  const int64_t firstId = first->GetInstanceID();
  engine::GameObject::Destroy(first.get());
  // The step lets the destruction finish; after it the Ref tests false.
  engine::Scene::Current().Step(0.1f);
  ASSERT_FALSE(first);

  Player& again = Player::Instance();
  EXPECT_NE(again.gameObject()->GetInstanceID(), firstId);
  EXPECT_FALSE(again.gameObject()->IsDestroyed());
  EXPECT_EQ(again.gameObject()->name(), "Player");
  EXPECT_EQ(engine::Scene::Current().FindObjectOfType<Player>(), &again);
  EXPECT_EQ(&Player::Instance(), &again);
}

}  // namespace
}  // namespace rw
