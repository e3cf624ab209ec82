#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/SpanFiller.h"

namespace engine::render {
namespace {

// A black 32 x 24 picture in the window surface's usual format.
class SpanFillerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 24, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    filler = SpanFiller::For(surface);
    ASSERT_TRUE(filler);
  }
  void TearDown() override { SDL_FreeSurface(surface); }

  int Red(int x, int y) const {
    Uint8 r, g, b;
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    SDL_GetRGB(row[x], surface->format, &r, &g, &b);
    return r;
  }

  SDL_Surface* surface = nullptr;
  std::optional<SpanFiller> filler;
};

// Polygons that meet along an edge cover each pixel once: half-transparent halves of a shape
// blend to one even shade, with no seam drawn twice and no gap left.
TEST_F(SpanFillerTest, NeighboursShareNoPixel) {
  std::vector<std::vector<SDL_FPoint>> pieces{
      {{2.3f, 1.7f}, {29.6f, 3.2f}, {17.1f, 21.9f}},
      {{2.3f, 1.7f}, {17.1f, 21.9f}, {1.2f, 18.4f}},
      {{29.6f, 3.2f}, {30.5f, 22.8f}, {17.1f, 21.9f}},
  };
  for (const auto& piece : pieces) filler->Fill(piece, {255, 0, 0, 128}, nullptr);
  int inside = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      int red = Red(x, y);
      EXPECT_TRUE(red == 0 || red == 128) << x << ", " << y << " is " << red;
      inside += red == 128;
    }
  }
  EXPECT_GT(inside, 300);
}

TEST_F(SpanFillerTest, FillsPixelsWhoseCentresAreInsideAndStaysInTheClip) {
  std::array<SDL_FPoint, 4> square{{{4, 4}, {12, 4}, {12, 10}, {4, 10}}};
  SDL_Rect clip{0, 0, 8, 24};
  filler->Fill(square, {200, 0, 0, 255}, &clip);
  EXPECT_EQ(Red(4, 4), 200);
  EXPECT_EQ(Red(7, 9), 200);
  EXPECT_EQ(Red(8, 5), 0);   // right of the clip
  EXPECT_EQ(Red(3, 5), 0);   // left of the square
  EXPECT_EQ(Red(5, 10), 0);  // the square's bottom edge is not its own
}

TEST_F(SpanFillerTest, KeepsToTheSurfaceWhateverTheCoordinates) {
  std::array<SDL_FPoint, 3> broken{{{1, 1}, {NAN, 5}, {20, 20}}};
  filler->Fill(broken, {255, 0, 0, 255}, nullptr);
  EXPECT_EQ(Red(10, 10), 0);
  std::array<SDL_FPoint, 3> huge{{{-1e12f, -1e12f}, {1e12f, -1e12f}, {0, 1e12f}}};
  filler->Fill(huge, {255, 0, 0, 255}, nullptr);
  EXPECT_EQ(Red(0, 0), 255);
  EXPECT_EQ(Red(31, 23), 255);
}

TEST(SpanFillerFormatTest, TakesOnly32BitPixelsWithByteChannels) {
  for (auto [format, taken] :
       {std::pair{SDL_PIXELFORMAT_RGB888, true}, std::pair{SDL_PIXELFORMAT_ARGB8888, true},
        std::pair{SDL_PIXELFORMAT_BGR888, true}, std::pair{SDL_PIXELFORMAT_RGB565, false},
        std::pair{SDL_PIXELFORMAT_RGB24, false}}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(format), format);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(SpanFiller::For(surface).has_value(), taken) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace engine::render
