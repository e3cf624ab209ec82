/*
 * Checks which font file FontLocator picks and what it logs about the choice. Most tests fill a
 * temporary folder with links to installed fonts, or with files that are no fonts, and search
 * that; the last searches the system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"
#include "harness/TempDataDir.h"

namespace engine::render {
namespace {

// The fonts of the two packages the set-up installs.
const std::filesystem::path kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::filesystem::path kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontLocatorTest : public ::testing::Test {
 protected:
  // Skips every test here unless both fonts are present, which is also why the system search may
  // be expected to find Chinese.
  void SetUp() override {
    if (!std::filesystem::exists(kLatinFont) || !std::filesystem::exists(kChineseFont)) {
      GTEST_SKIP() << "fonts-dejavu-core and fonts-wqy-microhei are not installed";
    }
  }
  // Links `font` into the folder, under a name that says nothing about it.
  void Install(const std::filesystem::path& font, const std::string& name) {
    // The locator must answer with the link's own path, not with the file it points to.
    std::filesystem::create_symlink(font, fonts_.path() / name);
  }

  engine::test::TempDataDir fonts_;
  CapturingLogSink log_;
};

// The Latin font comes first by name, so taking the first usable file would fail.
TEST_F(FontLocatorTest, PrefersAFontThatCoversChinese) {
  Install(kLatinFont, "a.ttf");
  Install(kChineseFont, "b.ttc");
  EXPECT_EQ(FontLocator::FindIn(fonts_.path()), fonts_.path() / "b.ttc");
  EXPECT_TRUE(log_.Records().empty());
}

TEST_F(FontLocatorTest, FallsBackToALatinFontAndSaysSo) {
  Install(kLatinFont, "a.ttf");
  EXPECT_EQ(FontLocator::FindIn(fonts_.path()), fonts_.path() / "a.ttf");
  EXPECT_TRUE(log_.Contains(LogType::Warning,
                            "no installed font covers Chinese, using " + (fonts_.path() / "a.ttf").string()));
}

TEST_F(FontLocatorTest, FilesThatAreNoFontsGiveNone) {
  fonts_.Write("broken.ttf", "not a font");
  // The text names a real font, but only the contents of a font file may count.
  fonts_.Write("notes.txt", "DejaVu Sans");
  EXPECT_EQ(FontLocator::FindIn(fonts_.path()), std::nullopt);
  // A folder that does not exist gives no font either, and no exception.
  EXPECT_EQ(FontLocator::FindIn(fonts_.path() / "missing"), std::nullopt);
}

TEST_F(FontLocatorTest, TheSystemFontCoversChinese) {
  std::optional<std::filesystem::path> font = FontLocator::Find();
  ASSERT_TRUE(font.has_value());
  EXPECT_TRUE(std::filesystem::is_regular_file(*font)) << *font;
  EXPECT_FALSE(log_.Contains("no installed font covers Chinese")) << *font;
}

}  // namespace
}  // namespace engine::render
