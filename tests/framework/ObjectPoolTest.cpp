/*
 * Exercises the ObjectPool on small JSON templates written to a temporary data directory. Get
 * takes a folder, a template name, optionally a parent, and a flag for the pose; it returns a
 * recycled object of that name or makes a new copy. Recycle switches the object off and moves it
 * below PoolTrans, where it waits for the next Get. The pool, the scene and the resource cache are
 * shared by the whole process, so the fixture sets them up before each test and clears them after
 * it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/ObjectPool.h"
#include "harness/TempDataDir.h"

namespace rw {
namespace {

using engine::GameObject;

// Templates are written and the data directory is set before a test asks the pool for its first
// object. The parent stands at x = 10 so that local and world positions differ.
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("Prefab/Item/Dollar.json",
               R"({"name": "Dollar", "transform": {"position": [1, 2, 3]}, "children": [{"name": "Bill"}]})");
    // Has the same name as the template in Item but another child, so a test can tell which folder
    // an object came from.
    data.Write("Prefab/Other/Dollar.json", R"({"name": "Dollar", "children": [{"name": "Coin"}]})");
    engine::Resources::SetDataDirectory(data.path());
    engine::Log::SetConsoleEnabled(false);
    ObjectPool::Instance().Init();
    parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
  }
  void TearDown() override {
    engine::Log::SetConsoleEnabled(true);
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Resources::ClearCache();
  }

  ObjectPool& pool() { return ObjectPool::Instance(); }
  engine::test::TempDataDir data;
  GameObject* parent = nullptr;
  engine::CapturingLogSink log;
};

TEST_F(ObjectPoolTest, AFirstGetMakesAnActiveNamedCopyUnderTheParent) {
  // The last argument decides the pose: true puts the copy at the parent's origin, false leaves
  // the template's position (1, 2, 3) as the local one.
  GameObject* go = pool().Get("Item", "Dollar", parent->transform(), true);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Dollar(Clone)");
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(0, 0, 0));

  GameObject* kept = pool().Get("Item", "Dollar", parent->transform(), false);
  EXPECT_EQ(kept->transform()->localPosition(), engine::Vector3(1, 2, 3));  // the template's pose
}

TEST_F(ObjectPoolTest, ARecycledObjectIsHandedOutAgainWhereItWas) {
  GameObject* go = pool().Get("Item", "Dollar", parent->transform(), true);
  // This is a world position. Under the parent at x = 10 the local one is (-6, 5, 6), and the
  // check at the end compares world positions again.
  go->transform()->SetPosition({4, 5, 6});
  pool().Recycle(go, true);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), pool().PoolTrans());

  GameObject* again = pool().Get("Item", "Dollar", parent->transform(), false);
  EXPECT_EQ(again, go);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->position(), engine::Vector3(4, 5, 6));
}

// Objects of many names come and go interleaved, the names of equal length as well: each is handed
// out again for its own name only, however long ago its name was last asked for.
TEST_F(ObjectPoolTest, InterleavedNamesEachGetTheirOwnObjectsBack) {
  const std::vector<std::string> names{"Dollar", "Coin", "Bill", "Box", "Fish", "Wood", "Sand"};
  // Replaces the fixture's Dollar template as well, before the first Get of this test.
  for (const std::string& name : names)
    data.Write("Prefab/Item/" + name + ".json", R"({"name": ")" + name + R"("})");
  std::map<std::string, GameObject*> made;
  for (const std::string& name : names) made[name] = pool().Get("Item", name, true);
  for (const std::string& name : names) pool().Recycle(made[name], true);
  // The numbers index the list of names. The first order starts Sand, Dollar, Wood, Coin, so
  // neighbouring requests are for different names; the second runs through them in another
  // sequence.
  for (const std::vector<int>& order :
       {std::vector<int>{6, 0, 5, 1, 4, 2, 3}, std::vector<int>{3, 2, 1, 0, 6, 5, 4}}) {
    for (int i : order) {
      const std::string& name = names[static_cast<std::size_t>(i)];
      GameObject* again = pool().Get("Item", name, true);
      EXPECT_EQ(again, made[name]) << name;
      // Goes back at once, so the second order finds each name's object waiting again.
      pool().Recycle(again, true);
    }
  }
  // An empty list of a name taken before does not hand out another name's object.
  GameObject* dollar = pool().Get("Item", "Dollar", true);
  EXPECT_EQ(dollar, made["Dollar"]);
  // The only Dollar object is in use now, so this call has to make a new copy.
  GameObject* another = pool().Get("Item", "Dollar", true);
  EXPECT_NE(another, dollar);
  EXPECT_EQ(another->name(), "Dollar(Clone)");
}

TEST_F(ObjectPoolTest, ARenamedObjectIsFiledUnderItsNewName) {
  GameObject* go = pool().Get("Item", "Dollar", true);
  go->SetName("Coin(Clone)");
  // The name at the time of recycling decides the list, not the template the object was made from.
  // It now waits as a Coin, and the next request for a Dollar gets a different object.
  pool().Recycle(go, true);
  EXPECT_NE(pool().Get("Item", "Dollar", true), go);
}

TEST_F(ObjectPoolTest, RecyclingTwiceDoesNotHandTheObjectToTwoUsers) {
  GameObject* go = pool().Get("Item", "Dollar", true);
  pool().Recycle(go, true);
  // The second call logs an error and does not file the object again. Filed twice, it would be
  // returned by both of the requests below.
  pool().Recycle(go, true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "recycled twice"));
  GameObject* first = pool().Get("Item", "Dollar", true);
  GameObject* second = pool().Get("Item", "Dollar", true);
  EXPECT_EQ(first, go);
  EXPECT_NE(second, go);
}

TEST_F(ObjectPoolTest, EqualNamesInTwoFoldersStayApartAndMissingTemplatesAreLogged) {
  GameObject* item = pool().Get("Item", "Dollar", true);
  GameObject* other = pool().Get("Other", "Dollar", true);
  EXPECT_NE(item->transform()->Find("Bill"), nullptr);
  EXPECT_NE(other->transform()->Find("Coin"), nullptr);

  // A missing template gives a null pointer and a log entry with its path, without the file
  // extension.
  EXPECT_EQ(pool().Get("Item", "Nothing", true), nullptr);
  EXPECT_TRUE(log.Contains("Failed Load_UIPrefab from Prefab/Item/Nothing"));
}

}  // namespace
}  // namespace rw
