#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/XvfbDisplay.h"

namespace {

using namespace engine;

constexpr int kColumns = 40;
constexpr int kRows = 50;  // 2,000 boxes
constexpr int kIconColumns = 10;
constexpr int kIconRows = 20;  // 200 images
constexpr int kLabels = 20;
constexpr int kFrames = 300;

// A stand-in for a fully developed world: buildings on the ground by the river, seen from above,
// and a busy screen of icons and numbers over it.
void BuildWorld() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->fieldOfView = 60;
  camera->transform()->SetPosition({0, 80, -12});
  camera->transform()->LookAt({0, 0, 31});

  GameObject* water = GameObject::Create("Water");
  water->transform()->SetPosition({0, -0.2f, 30});
  PlaneShape* river = water->AddComponent<PlaneShape>();
  river->size = {400, 400};
  river->color = {0.2f, 0.4f, 0.8f, 0.8f};
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, 0, 30});
  PlaneShape* land = ground->AddComponent<PlaneShape>();
  land->size = {52, 64};
  land->color = {0.3f, 0.6f, 0.3f};

  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      int i = row * kColumns + column;
      GameObject* building = GameObject::Create("Building" + std::to_string(i));
      float height = 0.5f + static_cast<float>((i * 7) % 5) * 0.4f;
      building->transform()->SetPosition({(static_cast<float>(column) - kColumns / 2.0f) * 1.25f, height / 2,
                                          static_cast<float>(row) * 1.25f});
      building->transform()->SetLocalEulerAngles({0, static_cast<float>((i * 13) % 40), 0});
      BoxShape* box = building->AddComponent<BoxShape>();
      box->size = {0.9f, height, 0.9f};
      box->color = {0.5f + static_cast<float>(i % 3) * 0.2f, 0.45f, 0.3f + static_cast<float>(i % 4) * 0.15f};
    }
  }

  GameObject* canvas = GameObject::Create("MainWindow");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  for (int i = 0; i < kIconRows * kIconColumns; ++i) {
    GameObject* icon = GameObject::Create("Icon" + std::to_string(i), canvas->transform());
    RectTransform* rect = icon->AddComponent<RectTransform>();
    rect->anchoredPosition = {static_cast<float>(i % kIconColumns - kIconColumns / 2) * 70 + 35,
                              static_cast<float>(i / kIconColumns - kIconRows / 2) * 60 + 30};
    rect->sizeDelta = {60, 50};
    Image* image = icon->AddComponent<Image>();
    image->color = {0.9f, 0.8f - static_cast<float>(i % 5) * 0.1f, 0.2f, 0.85f};
    if (i % 4 == 0) {
      image->type = ImageType::Filled;
      image->SetFillAmount(0.6f);
    }
  }
  for (int i = 0; i < kLabels; ++i) {
    GameObject* label = GameObject::Create("Label" + std::to_string(i), canvas->transform());
    RectTransform* rect = label->AddComponent<RectTransform>();
    rect->anchoredPosition = {0, static_cast<float>(i - kLabels / 2) * 60 + 30};
    rect->sizeDelta = {400, 50};
    Text* text = label->AddComponent<Text>();
    text->text = "Gold " + std::to_string(1000 * (i + 1));
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
  }
}

// One frame of the game at 1080 x 1920: events, a scene step, drawing and presenting. Argument:
// 1 for SDL's software renderer, 0 for the accelerated one (Mesa's llvmpipe under Xvfb: also on
// the CPU).
void BM_DrawFullyDevelopedWorld(benchmark::State& state) {
  engine::test::XvfbDisplay xvfb;
  if (!xvfb.running()) {
    state.SkipWithError("Xvfb is not installed or did not start");
    return;
  }
  xvfb.Use();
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
  BuildWorld();
  render::FrontEnd::Hooks hooks{[](float seconds) { Scene::Current().Step(seconds); }, nullptr, nullptr};
  for (auto _ : state) {
    frontEnd->PollEvents(hooks);
    Scene::Current().Step(1.0f / 60.0f);
    frontEnd->Draw();
    frontEnd->Present();
  }
  state.SetLabel(frontEnd->window().rendererName());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shapes"] = frontEnd->sceneRenderer().shapesDrawn();
  state.counters["graphics"] = frontEnd->canvasRenderer().graphicsDrawn();
  Scene::DestroyCurrent();
}

BENCHMARK(BM_DrawFullyDevelopedWorld)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
