/*
 * Checks UI layout and hit testing by comparing computed screen rectangles and ordered lists of
 * hit names with values worked out by hand. UiRaycastTest builds a fresh canvas per test, adds
 * elements through UiTestScene and queries either one raycaster or an EventSystem that gathers
 * hits across canvases. UiTemplateTest takes the longer path, from JSON on disk through Resources
 * and Instantiate to the same kind of components. No test steps a frame, so the expectations also
 * require that a changed field, transform or hierarchy shows in the very next query. Layout tests
 * read rectangles directly, while hit tests compare whole name vectors, so order and absence count
 * as much as presence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

using test::UiTestScene;

// Compares field by field within a hundredth of a pixel, because positions scaled by 1.44 and
// turned by angles are not exact in float. A failure then names the field that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Keeps the order of the hits, so comparing the result also checks which graphic comes first.
// Names must be distinct within a test for the comparison to tell elements apart.
std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
  std::vector<std::string> names;
  for (const Graphic* graphic : graphics) names.push_back(graphic->name());
  return names;
}

class UiRaycastTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are built in order, so the screen has its size before the
  // canvas exists, and raycaster_ reads canvas_. They are destroyed in reverse, so this one goes
  // last and takes the scene with its objects along, which is why the raw pointers need no delete.
  UiTestScene scene_;
  GameObject* canvas_ = UiTestScene::MakeCanvas("Canvas");
  GraphicRaycaster* raycaster_ = canvas_->GetComponent<GraphicRaycaster>();

  // Takes canvas units from the screen's centre and asks this fixture's own raycaster, so graphics
  // of other canvases do not appear here.
  std::vector<std::string> HitsAt(Vector2 canvasPoint) const {
    return Names(raycaster_->Raycast(UiTestScene::Pixel(canvasPoint)));
  }
};

// One layout input in canvas units with the pixel rectangle it must give; y grows upwards and x, y
// name the lower left corner.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect screen;
};

TEST_F(UiRaycastTest, AnchorsAndPivotsPlaceRectanglesOnA750WideLayoutAt1080x1920) {
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {396, 888, 288, 144}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {28.8f, 1804.8f, 144, 72}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {28.8f, 28.8f, 1022.4f, 1862.4f}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 120}, {0, 14.4f, 1080, 172.8f}},
      {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 100}, {921.6f, 888, 144, 144}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Elements of earlier cases stay on the canvas as siblings. That does not disturb later cases,
    // since each is measured against the canvas.
    GameObject* go = GameObject::Create(c.name, canvas_->transform());
    RectTransform* rect = UiTestScene::Place(go, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(*rect->screenRect(), c.screen);
  }
}

TEST_F(UiRaycastTest, ChildRectanglesFollowTheirParentsAndTheTransformOnTop) {
  GameObject* panel = GameObject::Create("Panel", canvas_->transform());
  UiTestScene::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
  GameObject* corner = GameObject::Create("Corner", panel->transform());
  RectTransform* cornerRect = UiTestScene::Place(corner, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  // The panel's centre is at 540 + 100 * 1.44 = 684 and its half size is 288, so its top right
  // corner is (972, 1248). The child hangs from that corner by its own top right pivot, 72 pixels
  // back on both axes.
  ExpectRect(*cornerRect->screenRect(), {900, 1176, 72, 72});
  // The local rectangle is measured from the pivot in unscaled units, so a pivot of (1, 1) puts it
  // wholly on the negative side.
  EXPECT_EQ(cornerRect->rect(), Rect(-50, -50, 50, 50));

  // The panel's Transform scale grows it about its pivot, and the corner with it.
  panel->transform()->SetLocalScale({2, 2, 1});
  // The panel's half size becomes 576 about the same centre, moving its top right corner to (1260,
  // 1536). The child doubles to 144 pixels and ends at that corner.
  ExpectRect(*cornerRect->screenRect(), {1116, 1392, 144, 144});

  // The Transform's local position is added to the anchored position.
  panel->transform()->SetLocalScale({1, 1, 1});
  panel->transform()->SetLocalPosition({20, 5, 0});
  // The scale goes back to 1 first so that only the offset is measured: x is 100 anchored plus 20
  // local, y is 0 plus 5, and 200 is half the panel's size.
  ExpectRect(*panel->GetComponent<RectTransform>()->screenRect(),
             {540 + (120 - 200) * UiTestScene::kScale, 960 + (5 - 200) * UiTestScene::kScale, 576, 576});

  // A quarter turn swaps the screen extents of a wide element.
  Image* wide = UiTestScene::MakeImage("Wide", canvas_->transform(), {0, 0}, {200, 100});
  wide->transform()->SetLocalEulerAngles({0, 0, 90});
  // Unrotated it would be 288 by 144 pixels. The turn is about the centred pivot, so the centre
  // stays at (540, 960) and x becomes 540 - 72 = 468.
  ExpectRect(*wide->rectTransform()->screenRect(), {468, 816, 144, 288});
}

TEST_F(UiRaycastTest, AnElementTakesTheScreenWhileACanvasSitsOnItsObjectAndItsOwnSizeWithout) {
  GameObject* panel = GameObject::Create("Panel");
  RectTransform* rect =
      UiTestScene::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
  const Rect own(-50, -20, 100, 40);
  // There is no CanvasScaler on this object, so units equal pixels, and the centred pivot puts the
  // origin in the middle of the screen.
  const Rect screen(-540, -960, 1080, 1920);
  EXPECT_EQ(rect->rect(), own);

  // A canvas made elsewhere changes nothing here; canvases added to the object make it a root.
  UiTestScene::MakeCanvas("Other");
  EXPECT_EQ(rect->rect(), own);
  Canvas* first = panel->AddComponent<Canvas>();
  Canvas* second = panel->AddComponent<Canvas>();
  EXPECT_EQ(rect->rect(), screen);

  // The second still holds the screen when the first goes; without either it is its own size.
  GameObject::Destroy(first);
  // This fails if removing one canvas clears a plain root flag without looking for another canvas
  // on the object.
  EXPECT_EQ(rect->rect(), screen);
  GameObject::Destroy(second);
  EXPECT_EQ(rect->rect(), own);
}

// Screen size and scaler settings for one case; match runs from 0 for width to 1 for height, and
// constant matters in the ConstantPixelSize mode.
struct ScaleCase {
  int width, height;
  ScaleMode mode;
  float match, constant;
  float expected;
};

// The expected factors assume a reference of 750 by 1334. With match 0.5 at 1500 by 1334 the
// ratios are 2 and 1, and they blend to the square root of 2, not to the plain average of 1.5. An
// empty screen must give 1, as a factor of 0 would collapse the layout.
TEST_F(UiRaycastTest, CanvasScalerMatchesTheReferenceWidthOrHeight) {
  const ScaleCase cases[] = {
      {1080, 1920, ScaleMode::ScaleWithScreenSize, 0, 1, 1.44f},
      {750, 1334, ScaleMode::ScaleWithScreenSize, 0, 1, 1},
      {1536, 2048, ScaleMode::ScaleWithScreenSize, 0, 1, 2.048f},
      {1080, 1920, ScaleMode::ScaleWithScreenSize, 1, 1, 1920.0f / 1334.0f},
      {1500, 1334, ScaleMode::ScaleWithScreenSize, 0.5f, 1, 1.41421356f},
      {1080, 1920, ScaleMode::ConstantPixelSize, 0, 2, 2},
      {0, 0, ScaleMode::ScaleWithScreenSize, 0, 1, 1},
  };
  CanvasScaler* scaler = canvas_->GetComponent<CanvasScaler>();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The screen size is global state. The last case leaves it at 0 by 0, and the scene's
    // destructor resets it.
    Screen::width = c.width;
    Screen::height = c.height;
    scaler->uiScaleMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    scaler->scaleFactor = c.constant;
    EXPECT_NEAR(canvas_->GetComponent<Canvas>()->scaleFactor(), c.expected, 1e-5f);
  }
}

TEST_F(UiRaycastTest, WorldSpaceCanvasIsPlacedByItsTransformAndProjectedByTheCamera) {
  // A camera 100 pixels to a world unit, looking down +z.
  Canvas::SetWorldToScreen([](Vector3 w) { return Vector3{w.x * 100 + 540, w.y * 100 + 960, w.z}; });
  GameObject* world = GameObject::Create("PanelCanvas");
  UiTestScene::Place(world, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  auto* worldRaycaster = world->AddComponent<GraphicRaycaster>();
  world->transform()->SetPosition({0, 2, 5});
  world->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});

  // A canvas scale of 0.01 times 100 pixels per world unit makes one canvas unit one pixel. The
  // centre projects to (540, 2 * 100 + 960) = (540, 1160), and half the size is taken off each
  // axis.
  ExpectRect(*world->GetComponent<RectTransform>()->screenRect(), {440, 1110, 200, 100});
  Image* button = UiTestScene::MakeImage("Button", world->transform(), {50, 0}, {20, 20});
  std::optional<std::array<Vector3, 4>> corners = button->rectTransform()->GetScreenCorners();
  // The corners come as an optional, so this stops the test before an empty result is
  // dereferenced.
  ASSERT_TRUE(corners);
  // The projection's z is carried through to the corners as depth.
  EXPECT_NEAR((*corners)[0].z, 5, 1e-4f);
  // The button's centre is 50 pixels right of the canvas centre, so it covers x from 580 to 600.
  // The next point, 620, is still on the canvas but beyond the button.
  EXPECT_EQ(Names(worldRaycaster->Raycast({590, 1160})), std::vector<std::string>{"Button"});
  EXPECT_TRUE(worldRaycaster->Raycast({620, 1160}).empty());

  // Behind the camera nothing is hit.
  Canvas::SetWorldToScreen([](Vector3 w) { return Vector3{w.x * 100 + 540, w.y * 100 + 960, -w.z}; });
  // The new projection keeps x and y and flips only the depth from 5 to -5, so the same point can
  // miss for no other reason.
  EXPECT_TRUE(worldRaycaster->Raycast({590, 1160}).empty());
}

TEST_F(UiRaycastTest, TheGraphicDrawnLastComesFirst) {
  Image* parent = UiTestScene::MakeImage("Parent", canvas_->transform(), {0, 0}, {300, 300});
  Image* first = UiTestScene::MakeImage("First", parent->transform(), {0, 0}, {200, 200});
  UiTestScene::MakeImage("Grandchild", first->transform(), {0, 0}, {100, 100});
  UiTestScene::MakeImage("Second", parent->transform(), {0, 0}, {200, 200});

  // Drawing goes parent before children and siblings in order: Parent, First, Grandchild, Second.
  // Hits are the reverse, so a later sibling beats even the deeper descendants of an earlier one.
  EXPECT_EQ(HitsAt({0, 0}), (std::vector<std::string>{"Second", "Grandchild", "First", "Parent"}));
  // Outside the smaller rectangles only the parent is left.
  EXPECT_EQ(HitsAt({140, 0}), std::vector<std::string>{"Parent"});
  // Half of the parent's 300 units is 150, so 140 lies inside it and 160 outside.
  EXPECT_TRUE(HitsAt({160, 0}).empty());
}

TEST_F(UiRaycastTest, OnlyActiveEnabledRaycastTargetsAreHit) {
  Image* base = UiTestScene::MakeImage("Base", canvas_->transform(), {0, 0}, {300, 300});
  Image* label = UiTestScene::MakeImage("Label", canvas_->transform(), {0, 0}, {300, 300});
  Image* hidden = UiTestScene::MakeImage("Hidden", canvas_->transform(), {0, 0}, {300, 300});
  Image* disabled = UiTestScene::MakeImage("Disabled", canvas_->transform(), {0, 0}, {300, 300});
  // This child is active itself, so it shows that an inactive parent takes its whole subtree out
  // of hit testing.
  UiTestScene::MakeImage("UnderHidden", hidden->transform(), {0, 0}, {300, 300});
  label->raycastTarget = false;
  hidden->gameObject()->SetActive(false);
  disabled->SetEnabled(false);
  // A transparent image still takes hits.
  base->color = Color::clear();

  EXPECT_EQ(HitsAt({0, 0}), std::vector<std::string>{"Base"});
}

TEST_F(UiRaycastTest, CanvasGroupThatBlocksNoRaycastsHidesItsSubtree) {
  Image* panel = UiTestScene::MakeImage("Panel", canvas_->transform(), {0, 0}, {300, 300});
  Image* row = UiTestScene::MakeImage("Row", panel->transform(), {0, 0}, {200, 200});
  Image* icon = UiTestScene::MakeImage("Icon", row->transform(), {0, 0}, {100, 100});
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  // The group sits on the panel, yet the row and icon below it are lost as well, since neither has
  // a group of its own.
  EXPECT_TRUE(HitsAt({0, 0}).empty());

  // A group below that ignores its parents takes ray casts again.
  CanvasGroup* own = icon->gameObject()->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(HitsAt({0, 0}), std::vector<std::string>{"Icon"});
  // The row lies between the two groups and still follows the outer one, so the exemption starts
  // at the icon and does not spread upwards.
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(row->transform()));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(icon->transform()));
}

// Shared by both mask types so that they are held to the same rules. Each use needs a canvas
// without other graphics at the tested points.
template <class MaskType>
void ExpectClipping(GameObject* canvas, GraphicRaycaster* raycaster) {
  Image* viewport = UiTestScene::MakeImage("Viewport", canvas->transform(), {0, 0}, {100, 100});
  viewport->gameObject()->AddComponent<MaskType>();
  Image* item = UiTestScene::MakeImage("Item", viewport->transform(), {80, 0}, {100, 100});
  UiTestScene::MakeImage("Deeper", item->transform(), {0, 0}, {100, 100});
  auto hits = [&](Vector2 p) { return Names(raycaster->Raycast(UiTestScene::Pixel(p))); };

  // The viewport spans x from -50 to 50 and the item from 30 to 130, so 40 lies in both. The
  // viewport is itself a hit target and is not removed by its own mask.
  EXPECT_EQ(hits({40, 0}), (std::vector<std::string>{"Deeper", "Item", "Viewport"}));
  // Item and its child reach out to x = 130, but the mask ends at 50.
  EXPECT_TRUE(hits({90, 0}).empty());

  // A disabled mask clips nothing.
  viewport->gameObject()->GetComponent<MaskType>()->SetEnabled(false);
  // The viewport is missing here because 90 lies outside its own rectangle, while its descendants
  // are no longer cut off.
  EXPECT_EQ(hits({90, 0}), (std::vector<std::string>{"Deeper", "Item"}));
}

TEST_F(UiRaycastTest, MaskClipsRaycastsToItsRectangle) { ExpectClipping<Mask>(canvas_, raycaster_); }

TEST_F(UiRaycastTest, RectMask2DClipsRaycastsToItsRectangle) {
  ExpectClipping<RectMask2D>(canvas_, raycaster_);
}

TEST_F(UiRaycastTest, EventSystemOrdersCanvasesOverlayFirstThenBySortingOrderThenHierarchy) {
  EventSystem* events = UiTestScene::MakeEventSystem();
  UiTestScene::MakeImage("Normal", canvas_->transform(), {0, 0}, {100, 100});
  GameObject* tips = UiTestScene::MakeCanvas("Tips", 2);
  UiTestScene::MakeImage("Tip", tips->transform(), {0, 0}, {100, 100});
  GameObject* modal = UiTestScene::MakeCanvas("Modal", 1);
  UiTestScene::MakeImage("Dialog", modal->transform(), {0, 0}, {100, 100});
  GameObject* later = UiTestScene::MakeCanvas("Later", 0);
  UiTestScene::MakeImage("LaterImage", later->transform(), {0, 0}, {100, 100});

  // A world-space panel with a higher order is still drawn under every overlay canvas.
  GameObject* world = GameObject::Create("World");
  // The world canvas stands at the world origin and no projection has been set, so the panel
  // placed at (540, 960) below meets the tested pixel only while world units serve as pixels.
  UiTestScene::Place(world, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
  Canvas* worldCanvas = world->AddComponent<Canvas>();
  worldCanvas->renderMode = RenderMode::WorldSpace;
  worldCanvas->sortingOrder = 10;
  world->AddComponent<GraphicRaycaster>();
  UiTestScene::MakeImage("WorldPanel", world->transform(), {540, 960}, {200, 200});

  // Each canvas has a graphic under the point, so the order alone is tested. Later and Canvas both
  // have order 0, and the one created later comes first.
  EXPECT_EQ(Names(events->RaycastAll(UiTestScene::Pixel({0, 0}))),
            (std::vector<std::string>{"Tip", "Dialog", "LaterImage", "Normal", "WorldPanel"}));

  // A disabled canvas is skipped.
  tips->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Names(events->RaycastAll(UiTestScene::Pixel({0, 0}))).front(), "Dialog");
}

// Keeps only the topmost graphic of its canvas.
class TopmostOnlyRaycaster : public GraphicRaycaster {
 public:
  std::vector<Graphic*> Raycast(Vector2 screenPoint) const override {
    std::vector<Graphic*> hits = GraphicRaycaster::Raycast(screenPoint);
    // The empty case must be split off, because front() on an empty vector is undefined.
    return hits.empty() ? hits : std::vector<Graphic*>{hits.front()};
  }
};

TEST_F(UiRaycastTest, EventSystemAsksTheRaycasterOfEachCanvas) {
  EventSystem* events = UiTestScene::MakeEventSystem();
  GameObject* narrow = GameObject::Create("Narrow");
  narrow->AddComponent<RectTransform>();
  narrow->AddComponent<Canvas>()->sortingOrder = 1;
  // Stands in for the plain GraphicRaycaster, so it has to be found through the base type and
  // called virtually. Otherwise both Under and Over would be listed.
  narrow->AddComponent<TopmostOnlyRaycaster>();
  Image* under = UiTestScene::MakeImage("Under", narrow->transform(), {0, 0}, {100, 100});
  UiTestScene::MakeImage("Over", narrow->transform(), {0, 0}, {100, 100});
  UiTestScene::MakeImage("Normal", canvas_->transform(), {0, 0}, {100, 100});

  EXPECT_EQ(Names(events->RaycastAll(UiTestScene::Pixel({0, 0}))),
            (std::vector<std::string>{"Over", "Normal"}));
  under->transform()->SetAsLastSibling();
  // Reordering the siblings changes which graphic the override keeps, so the result follows the
  // current hierarchy rather than the order of creation.
  EXPECT_EQ(Names(events->RaycastAll(UiTestScene::Pixel({0, 0}))),
            (std::vector<std::string>{"Under", "Normal"}));
}

TEST_F(UiRaycastTest, NestedCanvasGraphicsBelongToTheNestedCanvasRaycaster) {
  GameObject* nested = GameObject::Create("Nested", canvas_->transform());
  // Anchors at opposite corners with zero size fill the parent, so the nested canvas covers the
  // tested point and its absence from the outer hits is not a matter of position.
  UiTestScene::Place(nested, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Canvas* nestedCanvas = nested->AddComponent<Canvas>();
  nested->AddComponent<GraphicRaycaster>();
  UiTestScene::MakeImage("Inside", nested->transform(), {0, 0}, {100, 100});
  UiTestScene::MakeImage("Outside", canvas_->transform(), {0, 0}, {100, 100});

  EXPECT_EQ(HitsAt({0, 0}), std::vector<std::string>{"Outside"});
  EXPECT_EQ(Names(nested->GetComponent<GraphicRaycaster>()->Raycast(UiTestScene::Pixel({0, 0}))),
            std::vector<std::string>{"Inside"});
  EXPECT_FALSE(nestedCanvas->isRootCanvas());
  EXPECT_EQ(nestedCanvas->rootCanvas(), canvas_->GetComponent<Canvas>());
  canvas_->GetComponent<Canvas>()->sortingOrder = 3;
  // Without overrideSorting the nested canvas takes the root's order. Once it overrides, its own
  // order counts, which was left at 0.
  EXPECT_EQ(nestedCanvas->EffectiveSortingOrder(), 3);
  nestedCanvas->overrideSorting = true;
  EXPECT_EQ(nestedCanvas->EffectiveSortingOrder(), 0);
}

// Loads templates from a temporary directory that serves as the resource root while a test runs.
class UiTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetDataDirectory(data_.path()); }
  // Runs before the members are destroyed, so Resources stops pointing at the directory before
  // data_ goes.
  void TearDown() override { Resources::SetDataDirectory({}); }

  UiTestScene scene_;
  test::TempDataDir data_;
  CapturingLogSink log_;
};

TEST_F(UiTemplateTest, WindowTemplateCarriesUiComponentsWithTheirFields) {
  data_.Write("ui/Win_Test.json", R"({
    "name": "Win_Test",
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Canvas", "sortingOrder": 2},
      {"type": "CanvasScaler", "referenceResolution": [750, 1334]},
      {"type": "GraphicRaycaster"},
      {"type": "CanvasGroup", "alpha": 0.5}
    ],
    "children": [{
      "name": "btnOK",
      "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [300, 120]},
        {"type": "Image", "color": "#AE23FFFF", "sprite": "btn_purple", "atlas": "UI",
         "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.5},
        {"type": "Shadow", "effectColor": "#8926C3FF"},
        {"type": "Button"}
      ],
      "children": [{
        "name": "Text",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "OK", "fontSize": 36, "alignment": "MiddleCenter", "raycastTarget": false}
        ]
      }]
    }]
  })");
  auto source = Resources::LoadTemplate("ui/Win_Test");
  ASSERT_NE(source, nullptr);
  GameObject* window = Instantiate(*source);

  EXPECT_EQ(window->GetComponent<Canvas>()->sortingOrder, 2);
  // The alpha is set on the window's group and read two levels below, so it must be found by
  // walking up the parents.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(window->transform()->Find("btnOK/Text")), 0.5f);
  Image* image = window->transform()->Find("btnOK")->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "btn_purple");
  EXPECT_EQ(image->atlas, "UI");
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
  // The template asks for 1.5, which is brought down to the upper limit of 1.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  // Colours are written as RRGGBBAA in hex and stored as fractions: AE is 174, so red is 174 /
  // 255, about 0.682.
  EXPECT_NEAR(image->color.r, 0xAE / 255.0f, 1e-6f);
  EXPECT_NEAR(image->GetComponent<Shadow>()->effectColor.g, 0x26 / 255.0f, 1e-6f);
  Text* text = window->transform()->Find("btnOK/Text")->GetComponent<Text>();
  EXPECT_EQ(text->text, "OK");
  EXPECT_EQ(text->fontSize, 36);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

  // The button is 300 x 120 units, 200 below the centre; its text takes no hits.
  ExpectRect(*image->rectTransform()->screenRect(), {324, 585.6f, 432, 172.8f});
  auto hits = window->GetComponent<GraphicRaycaster>()->Raycast({540, 672});
  // The point is the button's centre: 960 - 200 * 1.44 = 672. The stretched text covers it too and
  // is drawn later, so it would come first if its raycastTarget were not read as false.
  EXPECT_EQ(Names(hits), std::vector<std::string>{"btnOK"});
  // A correct template must load without a single log record.
  EXPECT_TRUE(log_.Records().empty());
}

TEST_F(UiTemplateTest, MalformedFieldIsLoggedAndTheRestIsBuilt) {
  data_.Write("ui/Bad.json", R"({
    "name": "Bad",
    "components": [{"type": "Text", "text": "kept", "alignment": "Middle", "resizeTextMaxSize": 60}],
    "children": [{"name": "Child", "components": [{"type": "Image", "fillAmount": "full"}]}]
  })");
  auto source = Resources::LoadTemplate("ui/Bad");
  ASSERT_NE(source, nullptr);
  GameObject* bad = Instantiate(*source);

  Text* text = bad->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  // Fields before the faulty one are read, those after it keep their defaults.
  EXPECT_EQ(text->text, "kept");
  // The template gives 60, so 40 shows that reading this component stopped at the bad alignment.
  EXPECT_EQ(text->resizeTextMaxSize, 40);
  EXPECT_TRUE(log_.Contains(LogType::Error, "alignment must be one of UpperLeft"));
  // The second error comes from another component on a child object, so a fault in one component
  // does not stop the others from being read.
  EXPECT_TRUE(log_.Contains(LogType::Error, "fillAmount must be a number"));
  // A graphic always has a rectangle, even when the template gave none.
  EXPECT_NE(bad->transform()->Find("Child")->GetComponent<RectTransform>(), nullptr);
}

}  // namespace
}  // namespace engine
