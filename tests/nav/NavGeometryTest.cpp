// The ground a scene scan collects, against a walk of the scene from its roots.
#include <gtest/gtest.h>

#include "engine/nav/NavGeometry.h"
#include "nav/NavFixture.h"

namespace engine::test {
namespace {

class NavGeometryTest : public NavFixture {
 protected:
  static GameObject* Marked(const char* name, Transform* parent, float x) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetPosition({x, 0, 0});
    object->AddComponent<BoxShape>()->size = {1, 1, 1};
    object->AddComponent<NavSurface>();
    return object;
  }

  // Every root of the scene walked in turn, its marked shapes taken as the walk meets them.
  static NavGeometry WalkFromRoots() {
    NavGeometry all;
    for (GameObject* root : Scene::Current().RootObjects()) {
      const NavGeometry part = CollectNavGeometry(*root->transform());
      const int offset = static_cast<int>(all.vertices.size() / 3);
      all.vertices.insert(all.vertices.end(), part.vertices.begin(), part.vertices.end());
      for (int index : part.triangles) all.triangles.push_back(index + offset);
      all.areas.insert(all.areas.end(), part.areas.begin(), part.areas.end());
    }
    return all;
  }
};

TEST_F(NavGeometryTest, ASceneScanTakesTheMarksAWalkFromTheRootsMeetsInItsOrder) {
  GameObject* first = Marked("First", nullptr, 0);
  Marked("FirstA", first->transform(), 1);
  GameObject* plain = GameObject::Create("Plain", first->transform());
  Marked("PlainA", plain->transform(), 2)->AddComponent<NavSurface>()->area = NavArea::Water;
  GameObject* hidden = Marked("Hidden", first->transform(), 3);
  Marked("HiddenA", hidden->transform(), 4);
  hidden->SetActive(false);
  GameObject* second = GameObject::Create("Second");
  GameObject* moved = Marked("Moved", second->transform(), 5);
  GameObject* gone = Marked("Gone", nullptr, 6);
  Marked("GoneA", gone->transform(), 7);
  GameObject::Destroy(gone);
  GameObject* unmarked = Marked("Unmarked", second->transform(), 8);
  GameObject::Destroy(unmarked->GetComponent<NavSurface>());
  Marked("Third", nullptr, 9);
  // Made before them, walked after them: the tree decides, not the order of making.
  moved->transform()->SetParent(first->transform());
  moved->transform()->SetSiblingIndex(0);
  plain->transform()->SetAsLastSibling();

  const NavGeometry scanned = CollectNavGeometry(Scene::Current());
  const NavGeometry walked = WalkFromRoots();
  EXPECT_EQ(scanned.triangleCount(), 5 * 12);
  EXPECT_EQ(scanned.vertices, walked.vertices);
  EXPECT_EQ(scanned.triangles, walked.triangles);
  EXPECT_EQ(scanned.areas, walked.areas);
  EXPECT_EQ(scanned.Key(), walked.Key());
}

}  // namespace
}  // namespace engine::test
