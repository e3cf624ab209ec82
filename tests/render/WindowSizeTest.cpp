#include <gtest/gtest.h>

#include "engine/render/WindowSize.h"

namespace engine::render {
namespace {

TEST(WindowSizeTest, ThePortraitWindowIsTheLargest9By16TheUsableAreaHolds) {
  struct Case {
    WindowSize usable;
    WindowSize window;
  };
  for (const Case& c : {
           Case{{1920, 1050}, {585, 1040}},    // a landscape desktop less its task bar: the height decides
           Case{{1920, 1080}, {603, 1072}},    // 1080 is no multiple of 16: the next smaller 9:16
           Case{{1080, 1920}, {1080, 1920}},   // a portrait display of exactly 9:16
           Case{{1200, 2000}, {1125, 2000}},   // taller than 9:16
           Case{{500, 2000}, {495, 880}},      // narrow: the width decides
           Case{{2560, 1410}, {792, 1408}},    // a large display
           Case{{8, 2000}, kPhoneWindowSize},  // holds no 9:16 window at all
           Case{{0, 0}, kPhoneWindowSize},     // the display said nothing
       }) {
    SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
    WindowSize window = PortraitWindowSize(c.usable);
    EXPECT_EQ(window.width, c.window.width);
    EXPECT_EQ(window.height, c.window.height);
  }
}

}  // namespace
}  // namespace engine::render
