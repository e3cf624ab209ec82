// The window shows a playing ad as a dark overlay over the whole game, with its close button, and
// the game again once the ad has closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/render/FrontEnd.h"
#include "engine/services/AdMediationService.h"
#include "harness/GameHarness.h"
#include "harness/TempDataDir.h"
#include "render/Picture.h"
#include "render/XvfbDisplay.h"
#include "sdk/ads/AdManager.h"

namespace rw {
namespace {

using engine::render::FrontEnd;
using engine::render::Picture;
using engine::render::Rgb;

class AdOverlayDrawnTest : public ::testing::Test {
 protected:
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
    // The harness boots with a phone's screen; the canvases are laid out for the window's instead.
    engine::Screen::width = frontEnd_->window().pixelSize().x;
    engine::Screen::height = frontEnd_->window().pixelSize().y;
  }
  void TearDown() override {
    game_.reset();
    frontEnd_.reset();
  }

  std::unique_ptr<Picture> Shot(const std::string& name) {
    frontEnd_->Draw();
    const auto file = files_.path() / (name + ".png");
    std::string error;
    EXPECT_TRUE(frontEnd_->SaveScreenshot(file, error)) << error;
    return std::make_unique<Picture>(file);
  }
  // The overlay's colour, #101820 nearly opaque, over whatever lies under it.
  static bool Dark(Rgb p) { return p.r < 40 && p.g < 48 && p.b < 56; }

  std::unique_ptr<engine::test::XvfbDisplay> xvfb_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<test::GameHarness> game_;
  engine::test::TempDataDir files_;
};

TEST_F(AdOverlayDrawnTest, APlayingAdCoversTheGameUntilItCloses) {
  game_->RunSeconds(5);  // the bundle starts the ads by itself
  Quenvar::AdManager& ads = Quenvar::AdManager::Instance();
  ASSERT_TRUE(ads.IsRewardADReady());
  auto before = Shot("before");
  const int cx = before->width() / 2, cy = before->height() / 2;
  ASSERT_FALSE(Dark(before->At(cx, cy)));

  ads.ShowRewardAD("Offline", [] {});
  game_->Step(2);
  ASSERT_TRUE(engine::AdMediationService::Instance().IsShowingAd());
  auto playing = Shot("playing");
  EXPECT_TRUE(Dark(playing->At(cx, cy / 2)));
  EXPECT_TRUE(Dark(playing->At(cx / 4, cy + cy / 2)));
  // The close button stands out at the top right corner.
  const int bx = playing->width() - playing->width() * 70 / 750, by = playing->width() * 70 / 750;
  EXPECT_FALSE(Dark(playing->At(bx, by)));

  game_->RunSeconds(engine::AdMediationService::Instance().behaviour().showSeconds + 1);
  EXPECT_FALSE(Dark(Shot("after")->At(cx, cy)));
}

}  // namespace
}  // namespace rw
