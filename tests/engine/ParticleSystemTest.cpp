/*
 * Steps the scene in frames of 0.1 seconds to see when a particle effect ends and what happens to
 * its object then. An effect that does not loop runs for its duration and then carries out its
 * stop action: Callback notifies the object's behaviours, which StopListener counts, and Disable
 * deactivates the object.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class StopListener : public Behaviour {
 public:
  int stops = 0;
  void OnParticleSystemStopped() override { ++stops; }
};

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Scene::DestroyCurrent(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Current().Step(0.1f);
  }
};

TEST_F(ParticleSystemTest, AnEffectThatEndsByItselfTellsItsObject) {
  GameObject* go = GameObject::Create("Effect");
  auto* listener = go->AddComponent<StopListener>();
  auto* effect = go->AddComponent<ParticleSystem>();
  // The duration lies between two frames, so rounding of the summed time cannot decide the result:
  // it still plays at 0.3 and is over at 0.5.
  effect->duration = 0.35f;
  effect->stopAction = ParticleSystem::StopAction::Callback;
  EXPECT_TRUE(effect->isPlaying());  // plays on awake
  Frames(3);
  EXPECT_EQ(listener->stops, 0);
  Frames(2);
  EXPECT_EQ(listener->stops, 1);
  EXPECT_FALSE(effect->isPlaying());

  effect->Play();
  effect->Stop();  // stopped on request: no notification
  Frames(5);
  EXPECT_EQ(listener->stops, 1);

  effect->Play();  // played again after it stopped, it runs its course once more
  Frames(3);
  EXPECT_TRUE(effect->isPlaying());
  Frames(2);
  EXPECT_EQ(listener->stops, 2);
}

TEST_F(ParticleSystemTest, LoopingEffectsNeverStopAndDisableActionHidesTheObject) {
  GameObject* looping = GameObject::Create("Loop");
  auto* loop = looping->AddComponent<ParticleSystem>();
  loop->loop = true;
  GameObject* once = GameObject::Create("Once");
  auto* effect = once->AddComponent<ParticleSystem>();
  // Ten frames make one second, well past these 0.2 seconds.
  effect->duration = 0.2f;
  effect->stopAction = ParticleSystem::StopAction::Disable;
  Frames(10);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FALSE(once->activeSelf());
  once->SetActive(true);  // enabled again, it plays again
  EXPECT_TRUE(effect->isPlaying());
}

}  // namespace
}  // namespace engine
