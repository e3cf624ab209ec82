#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/QVGraphicRaycaster.h"
#include "framework/UIRootTwoD.h"

namespace rw::test {
namespace {

// A button on the normal canvas with a picture on it and, over both, a cover image.
class QVGraphicRaycasterTest : public ScreenFixture {
 protected:
  void SetUp() override {
    engine::Transform* canvas = UIRootTwoD::Instance().normalCanvas->transform();
    button = MakeImage("btnBuy", canvas)->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    icon = MakeImage("Icon", button->transform());
    cover = MakeImage("Cover", canvas);
    cover->color = {0, 0, 0, 0};
  }
  static engine::Image* MakeImage(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    return go->AddComponent<engine::Image>();
  }
  static engine::Vector2 Centre() {
    return {static_cast<float>(engine::Screen::width) / 2, static_cast<float>(engine::Screen::height) / 2};
  }
  static std::vector<engine::Graphic*> Hits() { return engine::EventSystem::current()->RaycastAll(Centre()); }

  engine::Button* button = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* cover = nullptr;
  int clicks = 0;
};

TEST_F(QVGraphicRaycasterTest, OnlyTheTopmostGraphicOfTheCanvasTakesTheTap) {
  // A transparent cover that takes ray casts hides the button from the tap.
  EXPECT_EQ(Hits(), std::vector<engine::Graphic*>{cover});
  TapAt(Centre());
  EXPECT_EQ(clicks, 0);

  // Without it the deepest graphic, the button's picture, is hit and the tap reaches the button.
  cover->raycastTarget = false;
  EXPECT_EQ(Hits(), std::vector<engine::Graphic*>{icon});
  TapAt(Centre());
  EXPECT_EQ(clicks, 1);

  // The toolkit's own caster would report every graphic under the point.
  engine::GameObject* canvas = UIRootTwoD::Instance().normalCanvas->gameObject();
  canvas->GetComponent<QVGraphicRaycaster>()->SetEnabled(false);
  canvas->AddComponent<engine::GraphicRaycaster>();
  EXPECT_EQ(Hits().size(), 2u);
}

TEST_F(QVGraphicRaycasterTest, AGraphicTurnedAwayFromTheScreenIsNotHit) {
  cover->raycastTarget = false;
  icon->transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(Hits().empty());
  TapAt(Centre());
  EXPECT_EQ(clicks, 0);

  UIRootTwoD::Instance().normalCanvas->GetComponent<QVGraphicRaycaster>()->ignoreReversedGraphics = false;
  TapAt(Centre());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rw::test
