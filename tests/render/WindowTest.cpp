#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Window.h"
#include "render/XvfbDisplay.h"

namespace engine::render {
namespace {

TEST(WindowTest, UnderXvfbTheWindowDrawsWithSdlsSoftwareRendererUnlessTheAcceleratedOneIsAskedFor) {
  if (!engine::test::XvfbDisplay::FindServer()) GTEST_SKIP() << "Xvfb is not installed";
  engine::test::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.running()) << "Xvfb did not start";
  xvfb.Use();
  std::string error;
  std::unique_ptr<Window> automatic = Window::Open({}, error);
  ASSERT_TRUE(automatic) << error;
  EXPECT_TRUE(automatic->software()) << automatic->rendererName();
  automatic.reset();

  Window::Options accelerated;
  accelerated.renderer = Window::Renderer::Accelerated;
  std::unique_ptr<Window> asked = Window::Open(accelerated, error);
  ASSERT_TRUE(asked) << error;
  // Xvfb's OpenGL, when it has one, draws on the CPU: that is what the automatic choice turned down.
  if (asked->software()) GTEST_SKIP() << "this Xvfb has no OpenGL";
  EXPECT_NE(asked->rendererName().find("opengl"), std::string::npos) << asked->rendererName();
}

}  // namespace
}  // namespace engine::render
