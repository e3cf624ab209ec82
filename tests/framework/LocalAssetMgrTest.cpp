#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/LocalAssetMgr.h"
#include "harness/TempDataDir.h"

namespace rw {
namespace {

// A 16-bit mono PCM sound of two samples.
std::string MonoWav() {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  return "RIFF" + u32(40) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
         u16(16) + "data" + u32(4) + std::string(4, '\0');
}

class LocalAssetMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetDataDirectory(data_.path());
    data_.Write("ui/Win_MainWindow.json", R"({"name": "Win_MainWindow"})");
    data_.Write("ui/Prefab/WindowMask.json", R"({"name": "WindowMask"})");
    data_.Write("Prefab/Env/Tree.json", R"({"name": "Tree"})");
    data_.Write("refdata/world.txt", "worlds\nIndex\n1\n");
    data_.Write("Sound/click.wav", MonoWav());
  }
  void TearDown() override {
    engine::Resources::SetDataDirectory({});
    engine::SingletonRegistry::ResetAll();
  }

  engine::test::TempDataDir data_;
  engine::CapturingLogSink log_;
};

struct TemplateCase {
  std::function<std::shared_ptr<const engine::SceneTemplate>(const std::string&)> load;
  const char* found;
  const char* foundPath;
  const char* missing;
  const char* failure;
};

TEST_F(LocalAssetMgrTest, TemplatesLoadFromTheirKindsPathsAndMissingOnesAreLogged) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  for (const TemplateCase& c : {
           TemplateCase{[&](const std::string& n) { return assets.Load_UI(n); }, "MainWindow",
                        "ui/Win_MainWindow", "ShopWindow", "Failed UIPrb_Local from ui/Win_ShopWindow"},
           TemplateCase{[&](const std::string& n) { return assets.Load_UIPrefab(n); }, "WindowMask",
                        "ui/Prefab/WindowMask", "WindowClose",
                        "Failed Load_UIPrefab from ui/Prefab/WindowClose"},
           TemplateCase{[&](const std::string& n) { return assets.Load_Prefab(n); }, "Env/Tree",
                        "Prefab/Env/Tree", "Env/Rock", "Failed Load_UIPrefab from Prefab/Env/Rock"},
       }) {
    SCOPED_TRACE(c.found);
    auto found = c.load(c.found);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path(), c.foundPath);
    log_.Clear();
    EXPECT_EQ(c.load(c.missing), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.failure));
  }
}

TEST_F(LocalAssetMgrTest, SoundsLoadFromTheSoundFolder) {
  auto clip = LocalAssetMgr::Instance().Load_Music("click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(LocalAssetMgr::Instance().Load_Music("background"), nullptr);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Failed Load_Music from Sound/background"));
}

TEST_F(LocalAssetMgrTest, TableTextIsHandedToTheCallbackAtOnce) {
  bool called = false;
  LocalAssetMgr::Instance().Load_RefData("world", [&](const TextAsset* asset) {
    called = true;
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name, "world");
    EXPECT_EQ(asset->text, "worlds\nIndex\n1\n");
  });
  EXPECT_TRUE(called);

  called = false;
  LocalAssetMgr::Instance().Load_RefData("floor", [&](const TextAsset* asset) {
    called = true;
    EXPECT_EQ(asset, nullptr);
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Failed Load_RefData from refdata/floor"));
}

}  // namespace
}  // namespace rw
