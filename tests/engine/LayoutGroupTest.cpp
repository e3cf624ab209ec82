/*
 * Checks where the vertical and grid layout groups put their children, when a group lays out again
 * and how its fields are read from a template. The fixture centres each group on a canvas and
 * starts the children away from their expected places, so the expected edges can only come from a
 * layout. A layout happens either when the scene steps or through a direct SetLayout() call. Edges
 * are in canvas coordinates with the origin at the centre and y pointing up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using test::UiTestScene;

// The child's rectangle on the canvas, as (left, bottom, right, top).
std::vector<float> Edges(const RectTransform* rect) {
  // Corner 0 is the bottom left and corner 2 the top right, so these two opposite corners give all
  // four edges.
  auto corners = rect->GetCanvasCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

void ExpectEdges(const RectTransform* rect, std::vector<float> expected) {
  std::vector<float> actual = Edges(rect);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "edge " << i;
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  GameObject* Group(Vector2 size) {
    GameObject* group = GameObject::Create("Group", canvas_->transform());
    // The anchors meet in one point, so size is the group's real size. Centred on the canvas, a
    // group of 300 x 500 reaches from -150 to 150 and from -250 to 250.
    UiTestScene::Place(group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return group;
  }
  RectTransform* Child(GameObject* group, const std::string& name, Vector2 size,
                       Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* child = GameObject::Create(name, group->transform());
    // The offset 33, 44 matches no expected place, so a child the layout fails to move is noticed.
    return UiTestScene::Place(child, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {33, 44}, size);
  }

  UiTestScene scene_;
  // Members are initialised in the order of their declaration, so scene_ exists before MakeCanvas
  // runs. Keep this order.
  GameObject* canvas_ = UiTestScene::MakeCanvas("Canvas");
};

TEST_F(LayoutGroupTest, VerticalLayoutStacksActiveChildrenFromTheTop) {
  GameObject* group = Group({300, 500});
  auto* layout = group->AddComponent<VerticalLayoutGroup>();
  layout->padding = {10, 10, 20, 0};
  layout->spacing = 10;
  layout->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = Child(group, "A", {200, 100});
  RectTransform* hidden = Child(group, "Hidden", {200, 40});
  // The pivot in the corner shows that the layout allows for a child's pivot when it places the
  // rectangle.
  RectTransform* b = Child(group, "B", {200, 50}, {0, 0});
  RectTransform* c = Child(group, "C", {100, 80});
  hidden->gameObject()->SetActive(false);

  UiTestScene::Step();
  // The top padding puts the first edge at 250 - 20 = 230. A takes 100 down to 130, the spacing
  // leads to 120, B ends at 70 and C starts at 60. The hidden child takes neither height nor
  // spacing.
  ExpectEdges(a, {-100, 130, 100, 230});
  ExpectEdges(b, {-100, 70, 100, 120});
  ExpectEdges(c, {-50, -20, 50, 60});
  EXPECT_EQ(b->pivot, Vector2(0, 0));

  // Placed at the bottom right, the block ends on the bottom padding.
  layout->childAlignment = TextAnchor::LowerRight;
  layout->SetLayout();
  // The block is 100 + 10 + 50 + 10 + 80 = 250 high and stands on -250, so A's top is at 0. Each
  // child is aligned to the right by itself, at 150 - 10 = 140.
  ExpectEdges(c, {40, -250, 140, -170});
  ExpectEdges(a, {-60, -100, 140, 0});
}

// One change made to a group that has already been laid out, with the outcome the test expects
// from it.
struct RelayoutCase {
  const char* name;
  // Before the first layout: the group and its children A, B (hidden when `hideB`) and C; a
  // stretched group fills a parent of its own.
  bool hideB;
  bool stretchGroup;
  // Runs between two frames and calls no layout itself, so the group has to notice the change in
  // the second frame.
  std::function<void(GameObject* group, RectTransform* a, RectTransform* b, RectTransform* c)> change;
  // Whether the change moves A or C on the canvas (a child moved off its place is put back).
  bool moves;
};

TEST_F(LayoutGroupTest, ALaidOutGroupLaysOutAgainWhenItsChildrenOrItsSizeChange) {
  const RelayoutCase cases[] = {
      {"child added first", false, false,
       [](GameObject* group, RectTransform*, RectTransform*, RectTransform*) {
         GameObject* d = GameObject::Create("D", group->transform());
         UiTestScene::Place(d, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 30});
         // As the first child, D pushes A and C down by its height and one spacing, 30 + 10 = 40.
         d->transform()->SetAsFirstSibling();
       },
       true},
      {"child hidden", false, false,
       [](GameObject*, RectTransform*, RectTransform* b, RectTransform*) {
         // C moves up by B's height and one spacing, 50 + 10 = 60, while A stays.
         b->gameObject()->SetActive(false);
       },
       true},
      {"child shown", true, false,
       [](GameObject*, RectTransform*, RectTransform* b, RectTransform*) {
         b->gameObject()->SetActive(true);
       },
       true},
      {"child destroyed", false, false,
       [](GameObject*, RectTransform*, RectTransform* b, RectTransform*) {
         GameObject::Destroy(b->gameObject());
       },
       true},
      {"child's rectangle destroyed", false, false,
       [](GameObject*, RectTransform*, RectTransform* b, RectTransform*) { GameObject::Destroy(b); }, true},
      {"child moved to another parent", false, false,
       [](GameObject*, RectTransform*, RectTransform* b, RectTransform*) {
         b->transform()->SetParent(b->transform()->root(), false);
       },
       true},
      {"children reordered", false, false,
       [](GameObject*, RectTransform*, RectTransform*, RectTransform* c) {
         // C takes the top and A moves down by 80 + 10 = 90.
         c->transform()->SetAsFirstSibling();
       },
       true},
      {"child resized", false, false,
       [](GameObject*, RectTransform*, RectTransform* b, RectTransform*) {
         // B grows from 50 to 150 in height, so C moves down by 100.
         b->sizeDelta = {200, 150};
       },
       true},
      {"child moved off its place", false, false,
       [](GameObject*, RectTransform* a, RectTransform*, RectTransform*) {
         a->anchoredPosition = {5, 5};
       },
       false},
      {"group resized", false, false,
       [](GameObject* group, RectTransform*, RectTransform*, RectTransform*) {
         // The group stays centred, so its top edge drops from 250 to 150 and the children drop by
         // 100 with it.
         group->GetComponent<RectTransform>()->sizeDelta = {500, 300};
       },
       true},
      {"parent resized under a stretched group", false, true,
       [](GameObject* group, RectTransform*, RectTransform*, RectTransform*) {
         // Only the parent's sizeDelta changes here. The group's own fields stay the same, so
         // watching those alone would miss the new size.
         group->transform()->parent()->GetComponent<RectTransform>()->sizeDelta = {500, 300};
       },
       true},
  };
  for (const RelayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* group = Group({300, 500});
    // The topmost object of the case, which is destroyed at its end: the group itself or the
    // parent made for it.
    GameObject* top = group;
    if (c.stretchGroup) {
      top = Group({300, 500});
      group->transform()->SetParent(top->transform(), false);
      // Anchors in the parent's opposite corners with a zero sizeDelta make the group fill the
      // parent, so it starts at 300 x 500 like the others.
      UiTestScene::Place(group, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = Child(group, "A", {200, 100});
    RectTransform* b = Child(group, "B", {200, 50});
    RectTransform* last = Child(group, "C", {100, 80});
    // Set before the first frame, so in the hidden case the first layout already leaves B out.
    b->gameObject()->SetActive(!c.hideB);
    UiTestScene::Step();
    const std::vector<float> before = Edges(a), lastBefore = Edges(last);

    c.change(group, a, b, last);
    UiTestScene::Step();
    const std::vector<float> after = Edges(a), lastAfter = Edges(last);
    // The comparison is exact, so a child that is put back has to land on the very same values.
    EXPECT_EQ(after != before || lastAfter != lastBefore, c.moves);
    // What the frame left is what laying out at once gives.
    layout->SetLayout();
    ExpectEdges(a, after);
    ExpectEdges(last, lastAfter);
    GameObject::Destroy(top);
    UiTestScene::Step();
  }
}

// A grid setting with the expected edges of the first and fourth of five cells. The fourth tells
// the constraints apart, since its row and column depend on how many columns there are.
struct GridCase {
  const char* name;
  GridConstraint constraint;
  TextAnchor alignment;
  std::vector<float> first, fourth;
};

TEST_F(LayoutGroupTest, GridFillsRowsOfCellsByItsConstraint) {
  // A 330 x 400 grid of 100 x 50 cells, 10 apart: three fit across.
  const GridCase cases[] = {
      {"flexible",
       GridConstraint::Flexible,
       TextAnchor::UpperLeft,
       {-165, 150, -65, 200},
       {-165, 90, -65, 140}},
      {"two columns",
       GridConstraint::FixedColumnCount,
       TextAnchor::UpperLeft,
       {-165, 150, -65, 200},
       {-55, 90, 45, 140}},
      {"two rows",
       GridConstraint::FixedRowCount,
       TextAnchor::UpperLeft,
       {-165, 150, -65, 200},
       {-165, 90, -65, 140}},
      {"two columns centred",
       GridConstraint::FixedColumnCount,
       TextAnchor::MiddleCenter,
       {-105, 35, -5, 85},
       {5, -25, 105, 25}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* group = Group({330, 400});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = c.constraint;
    // Flexible does not use this count: 3 * 100 + 2 * 10 = 320 fits into 330, so the fourth cell
    // starts row two. Two columns put it in row two, column two, at -165 + 110 = -55. Two rows
    // need three columns for five cells, so it starts row two again. Centred, the block is 210 x
    // 170 and begins at -105, 85.
    grid->constraintCount = 2;
    grid->childAlignment = c.alignment;
    std::vector<RectTransform*> cells;
    // The children are 10 x 10, so the expected 100 x 50 edges also show that the grid sets their
    // size.
    for (int i = 0; i < 5; ++i) cells.push_back(Child(group, "Cell" + std::to_string(i), {10, 10}));
    grid->SetLayout();
    ExpectEdges(cells[0], c.first);
    ExpectEdges(cells[3], c.fourth);
    GameObject::Destroy(group);
    UiTestScene::Step();
  }
}

TEST_F(LayoutGroupTest, TemplateFieldsAreRead) {
  // The sink has to exist before the template is instantiated, or the error checked below would
  // not be captured.
  CapturingLogSink log;
  auto source = SceneTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "List", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 600]},
      {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 12, "childAlignment": "MiddleLeft"}],
    "children": [{"name": "Grid", "components": [
      {"type": "GridLayoutGroup", "cellSize": [90, 40], "spacing": [5, 6], "constraint": "FixedColumnCount",
       "constraintCount": 4, "padding": [1, 2]}]}]})"),
                                        "ui/List");
  ASSERT_NE(source, nullptr);
  GameObject* list = Instantiate(*source);
  auto* layout = list->GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(layout->padding.left, 1);
  EXPECT_EQ(layout->padding.bottom, 4);
  EXPECT_FLOAT_EQ(layout->spacing, 12);
  EXPECT_EQ(layout->childAlignment, TextAnchor::MiddleLeft);
  auto* grid = list->transform()->Find("Grid")->GetComponent<GridLayoutGroup>();
  EXPECT_TRUE(log.Contains(LogType::Error, "padding must be a list of 4 whole numbers"));
  // The padding with two numbers is faulty and the component's other fields are not applied
  // either: the cell size is 100 x 100, not the template's 90 x 40. The component itself still
  // exists.
  EXPECT_EQ(grid->cellSize, Vector2(100, 100));
}

}  // namespace
}  // namespace engine
