#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLocator.h"
#include "harness/TempDataDir.h"
#include "render/Picture.h"
#include "render/XvfbDisplay.h"

namespace {

// Runs the riverworks program with `args` and this process's environment, less DISPLAY and
// WAYLAND_DISPLAY, plus `display` as DISPLAY when it is given; its exit code, -1 when it did not run.
int RunProgram(std::vector<std::string> args, const std::string& display) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY="))
      environment.emplace_back(text);
  }
  if (!display.empty()) environment.push_back("DISPLAY=" + display);
  args.insert(args.begin(), RW_PROGRAM);
  std::vector<char*> argv, envp;
  for (std::string& arg : args) argv.push_back(arg.data());
  for (std::string& entry : environment) envp.push_back(entry.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, RW_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::test::XvfbDisplay::FindServer()) GTEST_SKIP() << "Xvfb is not installed";
    xvfb_ = std::make_unique<engine::test::XvfbDisplay>();
    ASSERT_TRUE(xvfb_->running()) << "Xvfb did not start";
  }

  std::vector<std::string> Screenshot(const std::filesystem::path& file) const {
    return {"--screenshot", file.string(),    "--seconds",  "0.5",
            "--data",       RW_TEST_DATA_DIR, "--save-dir", saves_.path().string()};
  }

  engine::test::TempDataDir saves_;
  std::unique_ptr<engine::test::XvfbDisplay> xvfb_;
};

TEST_F(ProgramTest, HasAWindowOnlyWithADisplay) {
  EXPECT_EQ(RunProgram({"--has-window"}, xvfb_->name()), 0);
  EXPECT_EQ(RunProgram({"--has-window"}, ""), 1);
}

TEST_F(ProgramTest, WritesTheLastFrameOfTheGameAsAPortraitPngSizedToTheDisplayOrAsAsked) {
  struct Case {
    std::vector<std::string> window;
    int width;
    int height;
  };
  // The display is 1200 x 2000 without a window manager: the portrait window takes its height.
  for (const Case& c : {Case{{}, 1125, 2000}, Case{{"--window", "540x960"}, 540, 960}}) {
    SCOPED_TRACE(c.width);
    std::filesystem::path file = saves_.path() / "start.png";
    std::vector<std::string> args = Screenshot(file);
    args.insert(args.end(), c.window.begin(), c.window.end());
    ASSERT_EQ(RunProgram(args, xvfb_->name()), 0);
    engine::render::Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
    // The start world is drawn, not just the sky.
    EXPECT_GT(picture.DistinctColours(), 3);
  }
}

// The frame rate shows in the bottom left corner, not over the currency bar at the top.
TEST_F(ProgramTest, TheWindowShowsTheFrameRateInGreenAtTheBottomLeft) {
  if (!engine::render::FontLocator::Find()) GTEST_SKIP() << "no font package installed";
  std::filesystem::path file = saves_.path() / "start.png";
  std::vector<std::string> args = Screenshot(file);
  args.insert(args.end(), {"--window", "540x960"});
  ASSERT_EQ(RunProgram(args, xvfb_->name()), 0);
  engine::render::Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  // Pixels of the label's green in a band 200 wide and 34 high from the left edge at `top`.
  auto greenIn = [&](int top) {
    int green = 0;
    for (int y = top; y < top + 34; ++y) {
      for (int x = 0; x < 200; ++x) {
        engine::render::Rgb c = picture.At(x, y);
        if (c.g > 180 && c.r < 80 && c.b < 80) ++green;
      }
    }
    return green;
  };
  EXPECT_GT(greenIn(picture.height() - 34), 40);
  EXPECT_EQ(greenIn(16), 0);
}

TEST_F(ProgramTest, RefusesAScreenshotWithoutADisplayIntoAMissingFolderOrAtABadSize) {
  std::filesystem::path file = saves_.path() / "start.png";
  EXPECT_EQ(RunProgram(Screenshot(file), ""), 2);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(RunProgram(Screenshot(saves_.path() / "missing" / "start.png"), xvfb_->name()), 1);
  std::vector<std::string> badSize = Screenshot(file);
  badSize.insert(badSize.end(), {"--window", "540x0"});
  EXPECT_EQ(RunProgram(badSize, xvfb_->name()), 2);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProgramTest, InAWindowSecondsZeroPlaysTheFirstFrameAndLogsBesideTheStore) {
  ASSERT_EQ(RunProgram({"--seconds", "0", "--data", RW_TEST_DATA_DIR, "--save-dir", saves_.path().string()},
                       xvfb_->name()),
            0);
  EXPECT_TRUE(std::filesystem::exists(saves_.path() / "prefs.db"));
  EXPECT_TRUE(std::filesystem::exists(saves_.path() / "riverworks.log"));
}

}  // namespace
