/*
 * Checks what the front end draws in its window and how clicks on that window reach the game, once
 * with the accelerated renderer and once with the software one. SetUp opens a window on a virtual
 * display and builds a world and a UI in easily told colours. The tests run frames through
 * FrontEnd::Run, turn scene points and UI rectangles into window pixels, and read the colour there
 * or push SDL mouse events at them. Scene, singletons, input and screen are global, so TearDown
 * resets them for the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/FontLocator.h"
#include "engine/render/FrontEnd.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HexColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "harness/TempDataDir.h"
#include "render/Picture.h"
#include "render/XvfbDisplay.h"

namespace engine::render {
namespace {

// A behaviour that casts a ray from every new touch into the scene, as the game's camera and
// building taps do.
class TapProbe : public Behaviour {
 public:
  // One entry for each touch that began, in order: the name of the object hit, or "nothing". The
  // probe does not ask whether UI lies under the touch, so a click on a button leaves an entry
  // too.
  std::vector<std::string> hits;

  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch touch = Input::GetTouch(i);
      // A touch lasts several frames; without this it would add an entry in each of them.
      if (touch.phase != TouchPhase::Began) continue;
      RaycastHit hit;
      Ray ray = Camera::main()->ScreenPointToRay({touch.position.x, touch.position.y, 0});
      // The ray meets colliders, not drawn shapes. In this world only the box has one, so a tap on
      // the ground or the water is "nothing".
      hits.push_back(Physics::Raycast(ray, hit, 1000) ? hit.collider->gameObject()->name() : "nothing");
    }
  }
};

// A world of a box on the ground by the water, and UI over it: a button, a half-filled bar, a
// mask, faded and hidden groups, two canvases of different orders, a label, a sprite and a tag
// over the box on a world-space canvas.
class FrontEndTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!engine::test::XvfbDisplay::FindServer()) GTEST_SKIP() << "Xvfb is not installed";
    xvfb_ = std::make_unique<engine::test::XvfbDisplay>();
    ASSERT_TRUE(xvfb_->running()) << "Xvfb did not start";
    // Has to come before FrontEnd::Open, so that the window opens on the virtual display.
    xvfb_->Use();
    Window::Options options;
    options.size = WindowSize{540, 960};
    options.renderer = GetParam() ? Window::Renderer::Software : Window::Renderer::Accelerated;
    std::string error;
    frontEnd_ = FrontEnd::Open(options, error);
    ASSERT_TRUE(frontEnd_) << error;
    // Asking for acceleration can still end in the software renderer, and the run would then only
    // repeat the other parameter's.
    if (!GetParam() && frontEnd_->window().rendererName() == "software")
      GTEST_SKIP() << "no accelerated renderer";
    // The files and the data directory come before BuildUi, which already loads the coin while it
    // builds.
    WriteSprite();
    Resources::SetDataDirectory(data_.path());
    BuildWorld();
    BuildUi();
  }

  // Also runs after a skip, when some of this was never set up.
  void TearDown() override {
    Scene::DestroyCurrent();
    SingletonRegistry::ResetAll();
    frontEnd_.reset();
    Input::Reset();
    Screen::Reset();
  }

  // Writes two pictures of one flat colour each, so any pixel of a drawn sprite identifies it. The
  // coin is 40 by 40, the native size its element must take on.
  void WriteSprite() {
    std::filesystem::create_directories(data_.path() / "Atlas/Icons");
    SDL_Surface* star = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(star, nullptr, SDL_MapRGBA(star->format, 250, 20, 200, 255));
    IMG_SavePNG(star, (data_.path() / "Atlas/Icons/Star.png").c_str());
    SDL_FreeSurface(star);
    std::filesystem::create_directories(data_.path() / "Atlas/UI");
    SDL_Surface* coin = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(coin, nullptr, SDL_MapRGBA(coin->format, 30, 200, 90, 255));
    IMG_SavePNG(coin, (data_.path() / "Atlas/UI/coin.png").c_str());
    SDL_FreeSurface(coin);
  }

  void BuildWorld() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->fieldOfView = 60;
    camera->transform()->SetPosition({0, 6, -10});
    camera->transform()->LookAt({0, 1, 0});

    GameObject* water = GameObject::Create("Water");
    // Lies 0.1 under the ground plane, so the two never share a height; the water shows only
    // beyond the ground's 20 by 20.
    water->transform()->SetPosition({0, -0.1f, 0});
    Coloured(water->AddComponent<PlaneShape>(), "#3060C0")->size = {60, 60};
    GameObject* ground = GameObject::Create("Ground");
    Coloured(ground->AddComponent<PlaneShape>(), "#40A040")->size = {20, 20};
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 1, 0});
    Coloured(box->AddComponent<BoxShape>(), "#D02020")->size = {2, 2, 2};
    // The same size as the drawn box, so a click on a visible face also hits the collider.
    box->AddComponent<BoxCollider>()->size = {2, 2, 2};
    // A crate standing at the far end of a wide slab, whose centre lies nearer to the camera.
    GameObject* slab = GameObject::Create("Slab");
    // In z the slab's centre is 7 from the camera and the crate's 11.4. Drawing whole shapes from
    // far to near by their centres would put the slab over the crate's foot, which is where the
    // picture is checked.
    slab->transform()->SetPosition({2.6f, 0.1f, -3});
    Coloured(slab->AddComponent<BoxShape>(), "#808080")->size = {2.8f, 0.2f, 10};
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({2.6f, 0.7f, 1.4f});
    Coloured(crate->AddComponent<BoxShape>(), "#E0E000")->size = {1, 1, 1};

    GameObject* tag = GameObject::Create("Tag");
    tag->transform()->SetPosition({0, 2.6f, 0});
    tag->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // On a world-space canvas these are world units: a plate 1.2 wide at height 2.6, clear of the
    // box's top at 2.
    tag->AddComponent<RectTransform>()->sizeDelta = {1.2f, 0.5f};
    Element("Plate", tag->transform(), {0, 0}, {1.2f, 0.5f}, "#FFFFFF");

    probe_ = GameObject::Create("Probe")->AddComponent<TapProbe>();
  }

  void BuildUi() {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();

    // Created first, drawn last: its order is higher.
    Transform* top = OverlayCanvas("Tips", 10);
    Element("Front", top, {-200, -150}, {120, 120}, "#FFE000");

    Transform* main = OverlayCanvas("MainWindow", 0);
    // Shares its centre with Front but is 220 wide against 120, so a rim of 50 stays visible
    // around it.
    Element("Back", main, {-200, -150}, {220, 220}, "#E000E0");
    GameObject* button = Element("Button", main, {0, -420}, {300, 120}, "#2050E0");
    button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks_; });

    Image* bar = Element("Bar", main, {-200, 350}, {200, 100}, "#FF8000")->GetComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Half of 200 is 100, so points 50 to either side of the centre fall in the middle of the
    // filled and the empty half.
    bar->SetFillAmount(0.5f);

    GameObject* window = Element("Window", main, {200, 350}, {100, 100}, "#FFFFFF");
    window->AddComponent<Mask>()->showMaskGraphic = false;
    // Three times as wide as its mask: 100 from the centre is still inside the content, which
    // reaches to 150, but outside the mask, which ends at 50.
    Element("Content", window->transform(), {0, 0}, {300, 100}, "#8000FF");

    GameObject* hidden = Element("Hidden", main, {-200, 150}, {100, 100}, "#00FFFF");
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    GameObject* backdrop = Element("Backdrop", main, {200, 150}, {160, 160}, "#FFFFFF");
    Element("Faded", backdrop->transform(), {0, 0}, {100, 100}, "#000000")
        ->AddComponent<CanvasGroup>()
        ->alpha = 0.5f;

    GameObject* label = Element("Label", main, {0, 560}, {600, 90}, "#FFFFFF");
    GameObject* caption = GameObject::Create("Caption", label->transform());
    RectTransform* fill = caption->AddComponent<RectTransform>();
    // Anchored to the parent's corners with no extra size, the caption covers exactly the label's
    // rectangle.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    Text* text = caption->AddComponent<Text>();
    text->text = "Riverworks 河工";
    text->fontSize = 48;
    text->color = Color::black();
    text->alignment = TextAnchor::MiddleCenter;

    Image* star = Element("Star", main, {250, -150}, {80, 80}, "#FFFFFF")->GetComponent<Image>();
    // Only names are set here; the picture is the file WriteSprite left at Atlas/Icons/Star.png.
    star->atlas = "Icons";
    star->sprite = "Star";

    // Loaded by the game's code: what is drawn is the sprite it loaded, not the file, which is gone.
    Image* coin = Element("Coin", main, {250, -350}, {10, 10}, "#FFFFFF")->GetComponent<Image>();
    // The element starts at 10 by 10 and must grow to the sprite's 40 by 40, which the picture
    // test probes 17 from the centre.
    rw::Util::SetSprite(coin, "coin", "UI", true);
    std::filesystem::remove_all(data_.path() / "Atlas/UI");
  }

  template <class S>
  static S* Coloured(S* shape, const char* hex) {
    // The parsed colour is used unchecked, so hex must be one that ParseHexColor accepts.
    shape->color = *ParseHexColor(hex);
    return shape;
  }

  // Makes a root canvas and returns its transform as the parent for elements. The raycaster lets
  // its graphics take clicks, or block those meant for a canvas below.
  static Transform* OverlayCanvas(const char* name, int order) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Canvas>()->sortingOrder = order;
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    return object->transform();
  }

  static GameObject* Element(const char* name, Transform* parent, Vector2 position, Vector2 size,
                             const char* hex) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    object->AddComponent<Image>()->color = *ParseHexColor(hex);
    return object;
  }

  // Only the first hook is used; it steps whatever scene is current when the frame runs.
  FrontEnd::Hooks Hooks() {
    return {[](float seconds) { Scene::Current().Step(seconds); }, nullptr, nullptr};
  }

  // A fixed frame time makes each run the same however long the frames really take.
  void Frames(int frames) {
    FrontEnd::RunOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.frames = frames;
    frontEnd_->Run(options, Hooks());
  }

  std::unique_ptr<Picture> Screenshot() {
    std::filesystem::path file = data_.path() / "shot.png";
    FrontEnd::RunOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.frames = 3;
    options.screenshot = file;
    FrontEnd::Result result = frontEnd_->Run(options, Hooks());
    // The function returns a value, which rules out ASSERT macros, so the tests check loaded()
    // themselves.
    EXPECT_TRUE(result.screenshotSaved) << result.error;
    EXPECT_EQ(result.frames, 3);
    return std::make_unique<Picture>(file);
  }

  // Where an object's rectangle centre, plus an offset in canvas units, is in window pixels.
  static SDL_Point CentreOf(const char* path, Vector2 offset = {}) {
    // The path must name an object that has a Graphic under a canvas, as nothing here is checked
    // for null. The offset is scaled by the canvas: at a scale factor of 0.5, 100 units are 50
    // pixels. The rectangle's y counts up and the window's down, hence the flip on return.
    GameObject* object = Find(path);
    Rect box = *object->GetComponent<RectTransform>()->screenRect();
    float scale = object->GetComponent<Graphic>()->canvas()->scaleFactor();
    Vector2 c = box.center() + offset * scale;
    return {static_cast<int>(c.x), Screen::height - static_cast<int>(c.y)};
  }

  static SDL_Point Projected(Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(s.x), Screen::height - static_cast<int>(s.y)};
  }

  // The part before the first slash is looked up as a scene object and the rest as a path below
  // it: "MainWindow/Button" finds MainWindow, then its child Button. A name without a slash gives
  // that object itself, and a missing part gives null.
  static GameObject* Find(const std::string& path) {
    std::size_t slash = path.find('/');
    GameObject* root = Scene::Current().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* found = root->transform()->Find(path.substr(slash + 1));
    return found ? found->gameObject() : nullptr;
  }

  void Click(SDL_Point at, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    // Filled in the order of SDL_MouseButtonEvent's fields: type, timestamp, window, mouse,
    // button, state, clicks, padding, x, y.
    event.button = {SDL_MOUSEBUTTONDOWN,
                    0,
                    SDL_GetWindowID(frontEnd_->window().window()),
                    0,
                    button,
                    SDL_PRESSED,
                    1,
                    0,
                    at.x,
                    at.y};
    SDL_PushEvent(&event);
    // Frames have to run between press and release, so that the game sees the touch begin before
    // it ends.
    Frames(2);
    event.button.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    Frames(2);
  }

  engine::test::TempDataDir data_;
  // Declared before frontEnd_ and so destroyed after it: the display outlasts its window.
  std::unique_ptr<engine::test::XvfbDisplay> xvfb_;
  std::unique_ptr<FrontEnd> frontEnd_;
  // Owned by the scene, so it is valid only until TearDown destroys that.
  TapProbe* probe_ = nullptr;
  int clicks_ = 0;
};

// Tells a hue whatever its shading: the channel must be above 60 and at least 1.5 times each other
// channel plus 20. (120, 40, 40) is red, as 120 exceeds 80; (30, 0, 0) passes the ratio but is too
// dark.
bool Dominant(Rgb c, int Rgb::*channel) {
  int value = c.*channel;
  for (int Rgb::*other : {&Rgb::r, &Rgb::g, &Rgb::b}) {
    if (other != channel && value < 1.5 * (c.*other) + 20) return false;
  }
  return value > 60;
}

bool Near(Rgb c, Rgb expected, int tolerance = 12) {
  return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
         std::abs(c.b - expected.b) <= tolerance;
}

std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST_P(FrontEndTest, DrawsTheSceneAndItsCanvasesWhereTheyAre) {
  std::unique_ptr<Picture> shot = Screenshot();
  ASSERT_TRUE(shot->loaded());
  // Projected and CentreOf calculate with Screen, so their points fit the picture only while the
  // two sizes agree.
  ASSERT_EQ(shot->width(), Screen::width);
  ASSERT_EQ(shot->height(), Screen::height);
  EXPECT_EQ(shot->width(), 540);
  EXPECT_EQ(shot->height(), 960);
  EXPECT_GT(shot->DistinctColours(), 10);

  Rgb sky{FrontEnd::kSky.r, FrontEnd::kSky.g, FrontEnd::kSky.b};
  // A point on the box's front face, at z -1. Its colour is kept because the top is judged by
  // being brighter than it.
  SDL_Point front = Projected({0.3f, 0.7f, -1});
  Rgb frontColour = shot->At(front.x, front.y);
  struct Expectation {
    const char* what;
    SDL_Point at;
    std::function<bool(Rgb)> holds;
  };
  // World surfaces are shaded, so they are mostly judged by hue, while the flat UI colours must
  // match closely. Where something must not show, Near gets the wide tolerance of 60, so that even
  // a tinted trace of the colour fails.
  const Expectation expectations[] = {
      {"sky above the horizon", {20, 20}, [&](Rgb c) { return Near(c, sky, 2); }},
      {"the box's front", front, [](Rgb c) { return Dominant(c, &Rgb::r); }},
      {"the box's top, lit more than its front", Projected({-0.3f, 2, 0.3f}),
       [&](Rgb c) { return Dominant(c, &Rgb::r) && c.r > frontColour.r + 40; }},
      {"the ground before the box", Projected({0.5f, 0, -3.5f}), [](Rgb c) { return Dominant(c, &Rgb::g); }},
      {"the crate on the slab, drawn over it", Projected({2.6f, 0.35f, 0.88f}),
       [](Rgb c) { return c.r > 120 && c.g > 120 && c.b < 60; }},
      {"the water behind the ground", Projected({6, -0.1f, 20}), [](Rgb c) { return Dominant(c, &Rgb::b); }},
      {"the water out to the window's edge", {10, 310}, [](Rgb c) { return Dominant(c, &Rgb::b); }},
      {"the world-space tag over the box", Projected({0, 2.6f, 0}),
       [](Rgb c) {
         return Near(c, {255, 255, 255});
       }},
      {"the button", CentreOf("MainWindow/Button"),
       [](Rgb c) {
         return Near(c, {0x20, 0x50, 0xE0});
       }},
      {"the filled half of the bar", CentreOf("MainWindow/Bar", {-50, 0}),
       [](Rgb c) {
         return Near(c, {0xFF, 0x80, 0x00});
       }},
      {"the empty half of the bar", CentreOf("MainWindow/Bar", {50, 0}),
       [](Rgb c) {
         return !Near(c, {0xFF, 0x80, 0x00}, 60);
       }},
      {"the content inside its mask", CentreOf("MainWindow/Window"),
       [](Rgb c) {
         return Near(c, {0x80, 0x00, 0xFF});
       }},
      {"the content outside its mask", CentreOf("MainWindow/Window", {100, 0}),
       [](Rgb c) {
         return !Near(c, {0x80, 0x00, 0xFF}, 60);
       }},
      {"a group of alpha 0", CentreOf("MainWindow/Hidden"),
       [](Rgb c) {
         return !Near(c, {0, 255, 255}, 60);
       }},
      {"black at half alpha over white", CentreOf("MainWindow/Backdrop"),
       [](Rgb c) {
         // Half of 255 is 127.5; the tolerance leaves room for rounding in blending.
         return Near(c, {128, 128, 128}, 16);
       }},
      {"the higher order over the lower", CentreOf("Tips/Front"),
       [](Rgb c) {
         return Near(c, {0xFF, 0xE0, 0});
       }},
      {"the lower order around it", CentreOf("Tips/Front", {85, 0}),
       [](Rgb c) {
         // 85 from the shared centre is past Front's edge at 60 and before Back's at 110.
         return Near(c, {0xE0, 0, 0xE0});
       }},
      {"the sprite's picture", CentreOf("MainWindow/Star"),
       [](Rgb c) {
         return Near(c, {250, 20, 200});
       }},
      {"the sprite the game loaded, at its native size", CentreOf("MainWindow/Coin", {17, 17}),
       [](Rgb c) {
         return Near(c, {30, 200, 90});
       }},
  };
  for (const Expectation& e : expectations) {
    // Keeps At() from being asked for a pixel outside the picture.
    ASSERT_TRUE(e.at.x >= 0 && e.at.x < shot->width() && e.at.y >= 0 && e.at.y < shot->height()) << e.what;
    Rgb c = shot->At(e.at.x, e.at.y);
    EXPECT_TRUE(e.holds(c)) << e.what << " at " << e.at.x << ", " << e.at.y << " is " << Describe(c);
  }
}

TEST_P(FrontEndTest, WritesTheLabelInItsRectangle) {
  if (!FontLocator::Find()) GTEST_SKIP() << "no font package installed";
  std::unique_ptr<Picture> shot = Screenshot();
  ASSERT_TRUE(shot->loaded());
  Rect box = *Find("MainWindow/Label")->GetComponent<RectTransform>()->screenRect();
  // The rectangle's upper edge as a picture row, since its y counts up from the bottom.
  int top = Screen::height - static_cast<int>(box.yMax());
  int dark = 0, darkOutside = 0;
  for (int y = top; y < top + static_cast<int>(box.height); ++y) {
    for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
      Rgb c = shot->At(x, y);
      // The text is black on a white label, so a channel sum above 200 is background or the pale
      // edge of a glyph.
      if (c.r + c.g + c.b > 200) continue;
      ++dark;
      // Centred: nothing in the outer eighths of the line.
      if (x < box.xMin() + box.width / 8 || x > box.xMax() - box.width / 8) ++darkOutside;
    }
  }
  EXPECT_GT(dark, 200);
  EXPECT_EQ(darkOutside, 0);
}

TEST_P(FrontEndTest, AClickOnAButtonRunsItAndOnTheWorldReachesItsRayCasts) {
  Frames(2);
  Click(CentreOf("MainWindow/Button"));
  EXPECT_EQ(clicks_, 1);
  Click(Projected({0.3f, 0.7f, -1}));
  Click({20, 20});
  EXPECT_EQ(clicks_, 1);
  // The first entry comes from the click on the button, whose ray meets no collider, the second
  // from the box and the last from the sky.
  EXPECT_EQ(probe_->hits, (std::vector<std::string>{"nothing", "Box", "nothing"}));
}

TEST_P(FrontEndTest, AButtonUnderAHigherCanvasDoesNotTakeTheClick) {
  // Larger than the button, with the same centre, and on the canvas of order 10. It has no Button
  // of its own: a plain image is enough to stop the click.
  GameObject* cover = Element("Cover", Find("Tips")->transform(), {0, -420}, {400, 200}, "#FFFFFF");
  Frames(2);
  Click(CentreOf("MainWindow/Button"));
  EXPECT_EQ(clicks_, 0);
  // The same click must now count, which shows that the cover alone held it back.
  cover->SetActive(false);
  Click(CentreOf("MainWindow/Button"));
  EXPECT_EQ(clicks_, 1);
}

std::string RendererName(const ::testing::TestParamInfo<bool>& renderer) {
  return renderer.param ? "Software" : "Accelerated";
}

// The parameter is GetParam() in SetUp: true asks for the software renderer.
INSTANTIATE_TEST_SUITE_P(Renderers, FrontEndTest, ::testing::Values(false, true), RendererName);

}  // namespace
}  // namespace engine::render
