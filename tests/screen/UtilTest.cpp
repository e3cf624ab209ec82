/*
 * Exercises the helpers that find children, add components and set text, sprites, transforms and
 * colours. Most tests work on a small object tree built by the fixture without starting the game.
 * The sprite test stands apart from the fixture and boots the harness instead, since it needs a
 * shipped panel and loadable atlases. Log records are checked along with results, because some
 * failures must stay silent and others must be reported.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "harness/GameHarness.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::GameObject;

class UtilTest : public ::testing::Test {
 protected:
  // Builds DamUI / BG / btnUpgrade / Text. BG is switched off last, so what lies beneath it is
  // inactive in the hierarchy although its own flag is untouched.
  UtilTest() {
    root = GameObject::Create("DamUI");
    GameObject* bg = GameObject::Create("BG", root->transform());
    GameObject* upgrade = GameObject::Create("btnUpgrade", bg->transform());
    upgrade->AddComponent<engine::Button>();
    GameObject::Create("Text", upgrade->transform())->AddComponent<engine::Text>();
    bg->SetActive(false);
  }
  // Drops the whole scene, and the tree with it, so objects of one test are not found by the next;
  // root is not deleted separately.
  ~UtilTest() override { engine::Scene::DestroyCurrent(); }
  GameObject* root;
};

TEST_F(UtilTest, AChildIsFoundByItsPathThroughInactiveObjects) {
  engine::Text* text = Util::GetChildControl<engine::Text>(root, "BG/btnUpgrade/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject()->name(), "Text");
  EXPECT_EQ(Util::GetChildControl<engine::Button>(root->transform(), "BG/btnUpgrade"),
            root->transform()->Find("BG/btnUpgrade")->GetComponent<engine::Button>());
  EXPECT_EQ(Util::GetChildControl<GameObject>(root, "BG")->name(), "BG");
  EXPECT_EQ(Util::GetChildControl<engine::Transform>(root, "BG/btnUpgrade")->name(), "btnUpgrade");

  engine::CapturingLogSink log;
  // A misspelled path, a missing component and a null root each return null, and none of them
  // writes to the log, so callers have to check the result themselves.
  EXPECT_EQ(Util::GetChildControl<engine::Text>(root, "BG/btnUpgrad/Text"), nullptr);
  EXPECT_EQ(Util::GetChildControl<engine::Image>(root, "BG/btnUpgrade"), nullptr);
  EXPECT_EQ(Util::GetChildControl<engine::Text>(static_cast<GameObject*>(nullptr), "BG"), nullptr);
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(UtilTest, AMissingComponentIsAddedOnce) {
  engine::Image* first = Util::AddMissingComponent<engine::Image>(root);
  // The second call finds the component the first one added and returns that same pointer, also
  // when it starts from a component of the object instead of the object.
  EXPECT_EQ(Util::AddMissingComponent<engine::Image>(root), first);
  EXPECT_EQ(Util::AddMissingComponent<engine::Image>(root->transform()), first);
  // The cast picks the overload for components; a null one yields null.
  EXPECT_EQ(Util::AddMissingComponent<engine::Image>(static_cast<engine::Component*>(nullptr)), nullptr);
  EXPECT_EQ(root->GetComponents<engine::Image>().size(), 1u);
}

TEST_F(UtilTest, ADateShowsWithoutLeadingZeros) {
  engine::Text* text = root->AddComponent<engine::Text>();
  Util::SetText(text, engine::DateTime(2024, 1, 5));
  EXPECT_EQ(text->text, "2024-1-5");
  Util::SetText(text, engine::DateTime(1999, 12, 31, 23, 59, 59));
  // The time of day is dropped: 23:59:59 neither shows nor carries the date into the next year.
  EXPECT_EQ(text->text, "1999-12-31");
}

TEST(UtilSpriteTest, ASpriteIsLoadedOntoAShippedPanelAndAMissingOneLeavesItWithout) {
  test::GameHarness game;
  engine::Image* medal = Util::GetChildControl<engine::Image>(
      WorldViewMgr::Instance().GetDamItemView(0)->Panel().itemGO(), "DamUI/level/IconMedal");
  ASSERT_NE(medal, nullptr);
  // Kept to show later that a failed load leaves the tint as it was.
  const engine::Color shade = medal->color;
  // Booting the game may have logged something; clearing makes the check for an empty log speak
  // for the sprite call alone.
  game.log().Clear();

  Util::SetSprite(medal, "ranking2", "UI", true);
  ASSERT_NE(medal->loadedSprite, nullptr);
  EXPECT_EQ(medal->loadedSprite->name(), "ranking2");
  // With the last argument true, the image also takes the sprite's own size.
  EXPECT_EQ(medal->rectTransform()->sizeDelta, medal->loadedSprite->size());
  EXPECT_TRUE(game.log().Records().empty());

  struct Missing {
    const char* sprite;
    const char* atlas;
    const char* loaderError;
  };
  for (const Missing& c : {Missing{"ranking9", "UI", "Load_UISprite: sprite = ranking9, failed!"},
                           Missing{"ranking2", "Shop", "Load_UISprite: spriteAtlas = Shop, failed!"},
                           Missing{"", "UI", "Load_UISprite: sprite = , failed!"}}) {
    SCOPED_TRACE(std::string(c.atlas) + "/" + c.sprite);
    game.log().Clear();
    // A good sprite goes on first in each case, so the null found afterwards shows that the failed
    // load removed it rather than that nothing had been there.
    Util::SetSprite(medal, "ranking2", "UI", false);
    Util::SetSprite(medal, c.sprite, c.atlas, true);
    EXPECT_TRUE(game.log().Contains(engine::LogType::Error, c.loaderError));
    // A failure is reported twice: once by the loader and once by the setter, which names the
    // atlas and sprite together.
    EXPECT_TRUE(game.log().Contains(engine::LogType::Error,
                                    std::string("Sprite is null ") + c.atlas + "/" + c.sprite));
    EXPECT_EQ(medal->loadedSprite, nullptr);
    // The requested name is recorded even though nothing was loaded, while the size stays unset
    // despite the request for it.
    EXPECT_EQ(medal->sprite, c.sprite);
    EXPECT_FALSE(medal->spriteSize.has_value());
    EXPECT_EQ(medal->color, shade);
  }
  game.log().Clear();
  // A null image returns before any loading: the same empty name logged errors in the last case
  // above, and here the log stays empty.
  Util::SetSprite(nullptr, "", "UI", false);
  EXPECT_TRUE(game.log().Records().empty());
}

TEST_F(UtilTest, EachSetterChangesOnePropertyAndKeepsTheOthers) {
  engine::Transform* t = root->transform();
  t->SetLocalPosition({1, 2, 3});
  Util::SetPosX(t, 7);
  Util::SetPosZ(t, 9);
  // X and Z were set by separate calls; y keeps its 2, so neither call rebuilt the whole position.
  EXPECT_EQ(t->localPosition(), (engine::Vector3{7, 2, 9}));
  Util::SetRotY(root, 90);
  EXPECT_NEAR(t->localEulerAngles().y, 90, 1e-3);
  Util::SetScale(t, 2);
  EXPECT_EQ(t->localScale(), (engine::Vector3{2, 2, 2}));

  engine::Image* image = root->AddComponent<engine::Image>();
  image->color = {0.1f, 0.2f, 0.3f, 0.4f};
  Util::SetRGB(image, {1, 1, 1, 1});
  // The colour passed in has alpha 1, but the image keeps its own 0.4.
  EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0.4f}));
  Util::SetAlpha(image, 0);
  EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0}));
}

}  // namespace
}  // namespace rw
