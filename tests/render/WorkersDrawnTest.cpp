// The desktop front end draws the build workers of the running game, outlined, and the pieces they
// carry.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/PeopleMgr.h"
#include "actors/workers/CutPeopleProxy.h"
#include "engine/device/Device.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/Camera.h"
#include "harness/GameHarness.h"
#include "harness/TempDataDir.h"
#include "render/Picture.h"
#include "render/XvfbDisplay.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::render::FrontEnd;
using engine::render::Picture;
using engine::render::Rgb;

// A game drawn into a software-rendered window on its own X server. The server must run before the
// window opens, and outlives it: the fixture's destructor stops it after TearDown.
class WorkersDrawnTest : public ::testing::Test {
 protected:
  // A skip or failed assertion here keeps the test body from running, with the later members still
  // null; TearDown's resets accept that.
  void SetUp() override {
    if (!engine::test::XvfbDisplay::FindServer()) GTEST_SKIP() << "Xvfb is not installed";
    xvfb_ = std::make_unique<engine::test::XvfbDisplay>();
    ASSERT_TRUE(xvfb_->running()) << "Xvfb did not start";
    xvfb_->Use();
    engine::render::Window::Options options;
    options.size = engine::render::WindowSize{540, 960};
    options.renderer = engine::render::Window::Renderer::Software;
    std::string error;
    frontEnd_ = FrontEnd::Open(options, error);
    ASSERT_TRUE(frontEnd_) << error;
    game_ = std::make_unique<test::GameHarness>();
  }
  void TearDown() override {
    game_.reset();
    frontEnd_.reset();
  }

  // Draws without stepping the game, so two shots differ only by what the test changed between
  // them.
  std::unique_ptr<Picture> Shot(const std::string& name) {
    frontEnd_->Draw();
    const auto file = files_.path() / (name + ".png");
    std::string error;
    EXPECT_TRUE(frontEnd_->SaveScreenshot(file, error)) << error;
    return std::make_unique<Picture>(file);
  }
  // Pixels within `radius` of (x, y) that differ between the two pictures.
  static int Changed(const Picture& a, const Picture& b, int x, int y, int radius) {
    // A square of side 2 * radius, cut off at the picture's edges: radius 40 compares at most 80 x
    // 80 = 6400 pixels.
    int changed = 0;
    for (int py = std::max(0, y - radius); py < std::min(a.height(), y + radius); ++py) {
      for (int px = std::max(0, x - radius); px < std::min(a.width(), x + radius); ++px) {
        const Rgb p = a.At(px, py), q = b.At(px, py);
        if (p.r != q.r || p.g != q.g || p.b != q.b) ++changed;
      }
    }
    return changed;
  }
  // Screen points count y upwards from the bottom, pictures downwards from the top. With a screen
  // height of 1920 and 960 pixels, y = 1440 becomes (1920 - 1440) * 0.5 = 240.
  SDL_Point OnScreen(const engine::Transform* t) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(t->position());
    const float scale = static_cast<float>(frontEnd_->window().pixelSize().y) / engine::Screen::height;
    return {static_cast<int>(p.x * scale), static_cast<int>((engine::Screen::height - p.y) * scale)};
  }

  std::unique_ptr<engine::test::XvfbDisplay> xvfb_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<test::GameHarness> game_;
  engine::test::TempDataDir files_;
};

TEST_F(WorkersDrawnTest, AWorkerWithItsOutlineAndThePieceItCarriesAreDrawnWhereTheyStand) {
  test::Floor(1, 0).TryUnlock();
  // Exactly the price of the second floor, whose construction gives the worker something to carry.
  test::Wallet().SetGold(test::Floor(1, 1).GetUnlockCost(-1));
  test::Floor(1, 1).TryUnlock();
  CutPeopleProxy* worker = PeopleMgr::Instance().cutPeopleList.at(0).get();
  engine::Transform* stack = worker->transform()->Find("Man/ResourceRoot");
  // Stops at the first carried piece, or gives up after 3600 frames.
  for (int frame = 0; frame < 60 * 60 && stack->childCount() == 0; ++frame) game_->Step();
  ASSERT_GT(stack->childCount(), 0);
  // The camera looks down on the worker from a few units away; no frame runs between the pictures.
  engine::Transform* camera = engine::Camera::main()->transform();
  const engine::Vector3 at = worker->transform()->position();
  // Four up and four back: a view down at 45 degrees.
  camera->SetPosition(at + engine::Vector3{0, 4, -4});
  camera->LookAt(at);

  const std::unique_ptr<Picture> both = Shot("both");
  // The rim of the worker's outline: the same picture without it differs round the body.
  const auto material = worker->bodyMesh->sharedMaterial;
  // With no outline to begin with, the plain picture could not differ.
  ASSERT_GT(material->GetFloat("_Outline"), 0);
  const float outline = material->GetFloat("_Outline");
  material->SetFloat("_Outline", 0);
  const std::unique_ptr<Picture> plain = Shot("plain");
  // The outline returns before the next shot, which must differ from the first by the carried
  // piece alone.
  material->SetFloat("_Outline", outline);
  stack->GetChild(0)->gameObject()->SetActive(false);
  const std::unique_ptr<Picture> workerOnly = Shot("worker");
  worker->gameObject()->SetActive(false);
  const std::unique_ptr<Picture> none = Shot("none");
  ASSERT_TRUE(both->loaded() && workerOnly->loaded() && none->loaded());

  const SDL_Point man = OnScreen(worker->transform()->Find("Man"));
  // Outside the picture the square would be cut away and the counts below would say nothing.
  ASSERT_GE(man.x, 0);
  ASSERT_LT(man.x, both->width());
  ASSERT_GE(man.y, 0);
  ASSERT_LT(man.y, both->height());
  EXPECT_GT(Changed(*workerOnly, *none, man.x, man.y, 40), 200) << "the worker is drawn";
  EXPECT_GT(Changed(*both, *plain, man.x, man.y, 40), 20) << "its outline is drawn";
  const SDL_Point piece = OnScreen(stack);
  EXPECT_GT(Changed(*both, *workerOnly, piece.x, piece.y, 20), 3) << "the piece it carries is drawn";
}

}  // namespace
}  // namespace rw
