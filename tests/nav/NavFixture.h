#pragma once

// A small scene to find ways on: two banks of land with a river between them and one bridge over
// it, each a marked box or plane.

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

namespace engine::test {

class NavFixture : public ::testing::Test {
 protected:
  // Banks 1 high from x -12 to -2 and 2 to 12, z -10 to 10; the river between them at height 0.
  static constexpr float kBankTop = 1.0f;
  static constexpr float kRiverHalfWidth = 2.0f;
  // The bridge spans the river from z 4 to 5 at bank height.
  static constexpr float kBridgeMinZ = 4.0f;
  static constexpr float kBridgeMaxZ = 5.0f;

  void TearDown() override {
    Scene::DestroyCurrent();
    NavWorld::Clear();
  }

  static GameObject* Ground(const char* name, Vector3 center, Vector3 size, NavArea area) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(center);
    object->AddComponent<BoxShape>()->size = size;
    object->AddComponent<NavSurface>()->area = area;
    return object;
  }

  void BuildBanks() {
    Ground("BankLeft", {-7, kBankTop / 2, 0}, {10, kBankTop, 20}, NavArea::Land);
    Ground("BankRight", {7, kBankTop / 2, 0}, {10, kBankTop, 20}, NavArea::Land);
    GameObject* river = GameObject::Create("River");
    river->AddComponent<PlaneShape>()->size = {2 * kRiverHalfWidth, 20};
    river->AddComponent<NavSurface>()->area = NavArea::Water;
  }

  GameObject* BuildBridge() {
    return Ground("Bridge", {0, kBankTop - 0.1f, (kBridgeMinZ + kBridgeMaxZ) / 2},
                  {2 * kRiverHalfWidth, 0.2f, kBridgeMaxZ - kBridgeMinZ}, NavArea::Land);
  }

  void BuildRiverWithBridge() {
    BuildBanks();
    BuildBridge();
    NavWorld::Scan(Scene::Current());
  }

  static bool OverRiver(Vector3 p) { return p.x > -kRiverHalfWidth && p.x < kRiverHalfWidth; }
  static bool OnBridge(Vector3 p) { return p.z >= kBridgeMinZ && p.z <= kBridgeMaxZ; }

  // Every point of the path over the river, in steps of 0.05, lies on the bridge.
  static void ExpectCrossesOnlyOnTheBridge(const std::vector<Vector3>& corners) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
      const float length = Vector3::Distance(corners[i - 1], corners[i]);
      for (float d = 0; d <= length; d += 0.05f) {
        const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], d / length);
        if (OverRiver(p)) {
          ASSERT_TRUE(OnBridge(p)) << "off the bridge over the river at " << p.x << ", " << p.z;
        }
      }
    }
  }
};

}  // namespace engine::test
