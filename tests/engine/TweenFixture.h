#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"

namespace engine {

// A fresh scene and clock per test; the teardown drops every tween as the game harness does.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    SingletonRegistry::ResetAll();
    Scene::DestroyCurrent();
    Time::Reset();
  }

  static void Step(float seconds) { Scene::Current().Step(seconds); }
  static void Steps(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
  }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
