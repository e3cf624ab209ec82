#include <gtest/gtest.h>

#include <array>

#include "engine/render/FontLocator.h"
#include "harness/TempDataDir.h"

namespace engine::render {
namespace {

TEST(FontLocatorTest, TakesTheFirstFontThatIsInstalled) {
  engine::test::TempDataDir fonts;
  fonts.Write("cjk.ttc", "font");
  fonts.Write("latin.ttf", "font");
  std::filesystem::create_directories(fonts.path() / "folder.ttf");
  std::array<std::filesystem::path, 4> candidates{fonts.path() / "missing.ttc", fonts.path() / "folder.ttf",
                                                  fonts.path() / "cjk.ttc", fonts.path() / "latin.ttf"};
  EXPECT_EQ(FontLocator::FindAmong(candidates), fonts.path() / "cjk.ttc");
  EXPECT_EQ(FontLocator::FindAmong(std::span(candidates).first(2)), std::nullopt);
}

TEST(FontLocatorTest, PrefersAFontThatCoversChinese) {
  auto candidates = FontLocator::Candidates();
  ASSERT_FALSE(candidates.empty());
  EXPECT_NE(candidates.front().string().find("wqy"), std::string::npos);
  EXPECT_NE(candidates.back().string().find("DejaVu"), std::string::npos);
}

}  // namespace
}  // namespace engine::render
