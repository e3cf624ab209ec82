/*
 * Pins down how PathOf turns an atlas and a sprite name into a file path, and which names it
 * answers with an empty path instead.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"

namespace engine::render {
namespace {

TEST(SpriteLibraryTest, ReadsPicturesFromTheAtlasFolderOnly) {
  const std::filesystem::path data = "/game/data";
  EXPECT_EQ(SpriteLibrary::PathOf(data, "Icons", "Star"), "/game/data/Atlas/Icons/Star.png");
  EXPECT_EQ(SpriteLibrary::PathOf(data, "", "Star"), "/game/data/Atlas/Star.png");
  struct Refused {
    const char* atlas;
    const char* sprite;
  };
  // An empty atlas name passes above; an empty sprite name does not, nor do dot names, slashes or
  // backslashes.
  for (Refused name :
       {Refused{"Icons", ""}, Refused{"Icons", ".."}, Refused{"..", "prefs"}, Refused{"Icons", "../x"},
        Refused{"/etc", "passwd"}, Refused{"Icons", "a\\b"}, Refused{".", "Star"}}) {
    EXPECT_TRUE(SpriteLibrary::PathOf(data, name.atlas, name.sprite).empty())
        << name.atlas << " " << name.sprite;
  }
}

}  // namespace
}  // namespace engine::render
