// The desktop front end draws the pier with its docks and money, and the fishing arms, where the
// running game puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/Camera.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "harness/TempDataDir.h"
#include "render/Picture.h"
#include "render/XvfbDisplay.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::render::FrontEnd;
using engine::render::Picture;
using engine::render::Rgb;

// A pixel of a picture, counted from its top left corner. The default of -1 lies outside, so
// Inside() refuses a spot that was never set.
struct Spot {
  int x = -1;
  int y = -1;
};

class FacilitiesDrawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::test::XvfbDisplay::FindServer()) GTEST_SKIP() << "Xvfb is not installed";
    xvfb_ = std::make_unique<engine::test::XvfbDisplay>();
    ASSERT_TRUE(xvfb_->running()) << "Xvfb did not start";
    // The display has to be chosen before the front end opens, or the window would not open on the
    // virtual one.
    xvfb_->Use();
    engine::render::Window::Options options;
    options.size = engine::render::WindowSize{540, 960};
    options.renderer = engine::render::Window::Renderer::Software;
    std::string error;
    frontEnd_ = FrontEnd::Open(options, error);
    ASSERT_TRUE(frontEnd_) << error;
    game_ = std::make_unique<test::GameHarness>();
  }
  // Runs after a skipped or failed SetUp too, where resetting an empty pointer does nothing. The
  // game goes before the front end, and xvfb_, a plain member, outlasts both.
  void TearDown() override {
    game_.reset();
    frontEnd_.reset();
  }

  // Draws the scene as it stands without stepping the game. A failed save still returns a Picture,
  // so the caller checks loaded().
  std::unique_ptr<Picture> Shot(const std::string& name) {
    frontEnd_->Draw();
    const auto file = files_.path() / (name + ".png");
    std::string error;
    EXPECT_TRUE(frontEnd_->SaveScreenshot(file, error)) << error;
    return std::make_unique<Picture>(file);
  }
  // Counts the pixels that differ in a square of 2 * radius a side around the spot, cut off at the
  // picture's edges: radius 15 gives at most 900, radius 10 at most 400. Only a's size is used for
  // the limits, so both pictures must be equally large.
  static int Changed(const Picture& a, const Picture& b, Spot at, int radius) {
    int changed = 0;
    for (int py = std::max(0, at.y - radius); py < std::min(a.height(), at.y + radius); ++py) {
      for (int px = std::max(0, at.x - radius); px < std::min(a.width(), at.x + radius); ++px) {
        const Rgb p = a.At(px, py), q = b.At(px, py);
        if (p.r != q.r || p.g != q.g || p.b != q.b) ++changed;
      }
    }
    return changed;
  }
  // The camera answers in Screen's units with y up, while the picture has the window's pixels with
  // y down. With a Screen 1920 high and a window of 960 the scale is 0.5, and a y of 1500 becomes
  // pixel row 210. The result fits a picture only while the camera stands as it did when that was
  // taken.
  Spot OnScreen(const engine::Transform* t) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(t->position());
    const float scale = static_cast<float>(frontEnd_->window().pixelSize().y) / engine::Screen::height;
    return {static_cast<int>(p.x * scale), static_cast<int>((engine::Screen::height - p.y) * scale)};
  }
  static bool Inside(const Picture& picture, Spot at) {
    return at.x >= 0 && at.x < picture.width() && at.y >= 0 && at.y < picture.height();
  }

  std::unique_ptr<engine::test::XvfbDisplay> xvfb_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<test::GameHarness> game_;
  engine::test::TempDataDir files_;
};

// Compares two pictures from one camera pose, before and after the unlocks, at the places where
// the new objects project to.
TEST_F(FacilitiesDrawnTest, ThePierItsDocksItsMoneyAndTheFishingArmsAreDrawnWhereTheyStand) {
  for (int i = 0; i < 4; ++i) test::Floor(1, i).Unlock();
  game_->RunSeconds(6);
  // The camera looks down on the lake from above the port; no frame runs between the pictures.
  const engine::Transform* pier = WorldViewMgr::Instance().View()->Port().ItemGO()->transform();
  engine::Transform* camera = engine::Camera::main()->transform();
  const engine::Vector3 lake = pier->position() + engine::Vector3{-3, 0, 2};
  camera->SetPosition(lake + engine::Vector3{0, 22, -16});
  camera->LookAt(lake);
  const std::unique_ptr<Picture> before = Shot("before");

  PortInfo& port = *test::Worlds().curWorld->portInfo;
  test::Wallet().SetGold(port.GetUnlockCost());
  port.TryUnlock();
  game_->RunSeconds(1);
  for (int i = 0; i < 20; ++i) Send::SendMsg(SendType::PortGainOnce);
  FishingInfo& fishing = *test::Worlds().curWorld->fishingInfo;
  test::Wallet().SetSkipADTicket(1);
  fishing.InfoList()[0]->TryUnlock();
  // The game has run for a second since the first picture, which can move the camera. Any shift
  // would change pixels everywhere and let the counts below pass without the facilities.
  camera->SetPosition(lake + engine::Vector3{0, 22, -16});
  camera->LookAt(lake);
  const std::unique_ptr<Picture> after = Shot("after");
  ASSERT_TRUE(before->loaded() && after->loaded());

  const PortView& view = WorldViewMgr::Instance().View()->Port();
  const Spot dock = OnScreen(view.Dock(0).ItemGO()->transform()->Find("House"));
  const Spot money = OnScreen(view.Look().MoneyRoot()->GetChild(0));
  const Spot arm = OnScreen(WorldViewMgr::Instance().View()->Fishing().SpotView(0).ItemGO()->transform());
  // Changed() cuts its square at the edges, so a spot far outside would count 0 and look like a
  // thing not drawn; this reports where it lies instead.
  for (const Spot at : {dock, money, arm}) ASSERT_TRUE(Inside(*after, at)) << at.x << "," << at.y;
  EXPECT_GT(Changed(*after, *before, dock, 15), 100) << "the dock is drawn";
  EXPECT_GT(Changed(*after, *before, money, 10), 20) << "the money bundles are drawn";
  EXPECT_GT(Changed(*after, *before, arm, 15), 30) << "the arm is drawn";
}

}  // namespace
}  // namespace rw
