#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraSceneFixture.h"
#include "world/camera/ViewableCameraArea.h"

namespace camera_test {
namespace {

using Quenvar::QVCamera::Four_Angle;

void ExpectNear2(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// `corner` pushed `range` further along the direction from `opposite` to it.
Vector2 Beyond(Vector2 corner, Vector2 opposite, float range) {
  Vector2 away = corner - opposite;
  return corner + away / away.magnitude() * range;
}

class ViewableCameraAreaTest : public CameraSceneFixture {};

TEST_F(ViewableCameraAreaTest, CornersFollowTheObjectAndTheOuterAreaReachesAlongTheDiagonals) {
  engine::GameObject* go = engine::GameObject::Create("Area");
  go->transform()->SetPosition({4.8f, 3, 8});
  auto* area = go->AddComponent<ViewableCameraArea>();  // the default corners and edge range
  const Vector2 origin{4.8f, 8};
  const Vector2 rb{13.7f, -15}, lb{-8, -15}, lt{-8, 38}, rt{13.7f, 38};

  const auto inner = area->GetInnerPoints();
  ExpectNear2(inner[0], origin + rb);
  ExpectNear2(inner[1], origin + lb);
  ExpectNear2(inner[2], origin + lt);
  ExpectNear2(inner[3], origin + rt);

  ExpectNear2(area->OuterRightBot(), Beyond(rb, lt, 10));
  ExpectNear2(area->OuterLeftBot(), Beyond(lb, rt, 10));
  ExpectNear2(area->OuterLeftTop(), Beyond(lt, rb, 10));
  ExpectNear2(area->OuterRightTop(), Beyond(rt, lb, 10));
  const auto outer = area->GetOuterPoints();
  ExpectNear2(outer[0], origin + Beyond(rb, lt, 10));
  ExpectNear2(outer[3], origin + Beyond(rt, lb, 10));

  // A corner that sits on its opposite one does not reach out.
  area->innerLeftTop = area->innerRightBot;
  ExpectNear2(area->OuterRightBot(), area->innerRightBot);
}

TEST_F(ViewableCameraAreaTest, TheControllerInterpolatesTheCornersByZoomRate) {
  ViewableCameraArea* small = Square("Small", 4, 1, 2);
  ViewableCameraArea* large = Square("Large", 12, 1, 2);
  ctrl->AreaMinSize = small;
  ctrl->AreaMaxSize = large;
  struct Case {
    float size;
    float rate;
  };
  // Limits 15 and 40: rate = (size - 15) / 25, kept within 0..1.
  for (const Case c : {Case{15, 0}, Case{21.25f, 0.25f}, Case{40, 1}, Case{50, 1}, Case{5, 0}}) {
    SCOPED_TRACE(c.size);
    ctrl->SetOrSize(c.size);
    EXPECT_NEAR(ctrl->HeightRate(), c.rate, 1e-5f);
    const float half = 4 + (12 - 4) * c.rate;
    ExpectNear2(ctrl->GetInnerPos(Four_Angle::leftTop), {1 - half, 2 + half});
    const float reach = 10 / std::sqrt(2.0f);
    ExpectNear2(ctrl->GetOutPos(Four_Angle::rightBot), {1 + half + reach, 2 - half - reach});
  }

  // Equal limits: the rate is the largest size itself, within 0..1.
  ctrl->minGraphicSize = ctrl->maxGraphicSize = 0.5f;
  EXPECT_FLOAT_EQ(ctrl->HeightRate(), 0.5f);
  ctrl->minGraphicSize = ctrl->maxGraphicSize = 30;
  EXPECT_FLOAT_EQ(ctrl->HeightRate(), 1);

  // Without a largest area every corner is the origin.
  ctrl->AreaMaxSize = nullptr;
  ExpectNear2(ctrl->GetInnerPos(Four_Angle::rightTop), {0, 0});
  ExpectNear2(ctrl->GetOutPos(Four_Angle::rightTop), {0, 0});
}

}  // namespace
}  // namespace camera_test
