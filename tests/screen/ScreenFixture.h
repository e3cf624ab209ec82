#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProbeWindows.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkHooks.h"
#include "framework/LocalAssetMgr.h"
#include "framework/WindowMgr.h"
#include "game/StateWindows.h"
#include "harness/TempDataDir.h"

namespace rw::test {

// The shipped screen templates in a data directory of the test's own, with room for test windows;
// the screen root, the event system and the state windows stand as in the first scene.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() {
    std::filesystem::copy(std::filesystem::path(RW_TEST_DATA_DIR) / "ui", data.path() / "ui",
                          std::filesystem::copy_options::recursive);
    engine::Resources::SetDataDirectory(data.path());
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::Time::Reset();
    ProbeSteps().clear();
    engine::Instantiate(*LocalAssetMgr::Instance().Load_UIPrefab("UIRootTwoD"))->SetName("UIRootTwoD");
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    FrameworkHooks::Instance().openStateWindow = &OpenStateWindow;
  }
  ~ScreenFixture() override {
    engine::Tweens::KillAll();
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Resources::ClearCache();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Time::Reset();
  }

  // A window template "ui/Win_<type>" of component `type`, with the WindowInfo fields `info`
  // (", "-led JSON members): a 400 x 300 "Content" panel in the middle holding a "btnOK" button.
  void WriteWindow(const std::string& type, const std::string& info = "") {
    data.Write("ui/Win_" + type + ".json", R"({"name": ")" + type + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": ")" + type + R"("}, {"type": "WindowInfo")" +
                                               info + R"(}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                                                      {"type": "Image"}],
                    "children": [{"name": "btnOK", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]},
                                                                  {"type": "Image"}, {"type": "Button"}]}]}]})");
  }

  // Frames of `seconds` each.
  static void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) engine::Scene::Current().Step(seconds);
  }

  // A tap at a screen point, with the two frames it takes.
  static void TapAt(engine::Vector2 point) {
    engine::InputSimulator::Tap(point);
    Frames(2, 1.0f / 60);
  }

  static WindowMgr& Windows() { return WindowMgr::Instance(); }

  engine::test::TempDataDir data;
  engine::CapturingLogSink log;
};

}  // namespace rw::test
