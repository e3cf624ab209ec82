#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/FrontEnd.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "render/XvfbDisplay.h"

namespace {

using namespace engine;

// One frame of the developed start world at 1080 x 1920 through the desktop front end, as the
// window program plays it: events, the game's frame, drawing and presenting. Argument: 1 for SDL's
// software renderer, 0 for the accelerated one (Mesa's llvmpipe under Xvfb: also on the CPU).
void BM_DrawTheDevelopedStartWorld(benchmark::State& state) {
  engine::test::XvfbDisplay xvfb;
  if (!xvfb.running()) {
    state.SkipWithError("Xvfb is not installed or did not start");
    return;
  }
  xvfb.Use();
  rw::test::GameHarness game;
  std::string failure = rw::test::DevelopStartWorld(game);
  if (!failure.empty()) {
    state.SkipWithError(("the world was not developed: " + failure).c_str());
    return;
  }
  render::Window::Options options;
  options.size = render::WindowSize{1080, 1920};
  options.vsync = false;
  options.renderer =
      state.range(0) == 1 ? render::Window::Renderer::Software : render::Window::Renderer::Accelerated;
  std::string error;
  std::unique_ptr<render::FrontEnd> frontEnd = render::FrontEnd::Open(options, error);
  if (!frontEnd) {
    state.SkipWithError(error.c_str());
    return;
  }
  render::FrontEnd::Hooks hooks{nullptr, nullptr, [&game](bool focused) { game.Focus(focused); }};
  for (auto _ : state) {
    frontEnd->PollEvents(hooks);
    game.Step();
    game.ClearMessages();
    frontEnd->Draw();
    frontEnd->Present();
  }
  state.SetLabel(frontEnd->window().rendererName());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shapes"] = frontEnd->sceneRenderer().shapesDrawn();
  state.counters["graphics"] = frontEnd->canvasRenderer().graphicsDrawn();
}

BENCHMARK(BM_DrawTheDevelopedStartWorld)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
