/*
 * Runs LocalAssetMgr against a temporary data folder of small made-up files, so loads go through
 * real file reading. Asset loads take a bare name, build a path for their kind and, on failure,
 * yield null and log an error; the tests check both halves. The later tests turn to the editor
 * tools, which work under the Editor folder and refuse paths that leave it. The data directory,
 * current scene and singletons are process-wide, so the fixture sets the directory before each
 * test and clears all three afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/LocalAssetMgr.h"
#include "harness/TempDataDir.h"

namespace rw {
namespace {

// A 16-bit mono PCM sound of two samples.
std::string MonoWav() {
  // Splits a number into little-endian bytes as the WAV format wants: 40 becomes 40, 0, 0, 0.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The RIFF size 40 is 4 for WAVE, 8 + 16 for the format chunk and 8 + 4 for the data. One
  // channel of 2-byte samples at 8000 Hz makes 16000 bytes a second, and 4 data bytes are two
  // samples. The zeros come from a counted string because a literal would end at its first one.
  return "RIFF" + u32(40) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
         u16(16) + "data" + u32(4) + std::string(4, '\0');
}

// A picture of one colour.
std::string Png(int width, int height, const uint8_t (&rgba)[4]) {
  engine::Texture2D texture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) std::copy(rgba, rgba + 4, texture.pixel(x, y));
  }
  return texture.EncodeToPNG();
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
    data_.Write("Atlas/Avatar/Anna.json", R"({"name": "Anna"})");
    data_.Write("Atlas/Anim/Coin.json", R"({"name": "Coin"})");
  }
  void TearDown() override {
    // The scene goes while the singletons its objects may use still exist. Resetting the
    // singletons also drops the kept atlases, so the next test reads its own files.
    engine::Scene::DestroyCurrent();
    engine::Resources::SetDataDirectory({});
    engine::SingletonRegistry::ResetAll();
  }
  std::filesystem::path Editor() const { return data_.path() / "Editor"; }

  engine::test::TempDataDir data_;
  // Collects log records for the checks; tests clear it where an earlier record could satisfy a
  // later check.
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
           // Each loader adds its own prefix: MainWindow becomes ui/Win_MainWindow. Three of them
           // share one failure wording, so there the path alone tells which kind was looked for.
           TemplateCase{[&](const std::string& n) { return assets.Load_UI(n); }, "MainWindow",
                        "ui/Win_MainWindow", "ShopWindow", "Failed UIPrb_Local from ui/Win_ShopWindow"},
           TemplateCase{[&](const std::string& n) { return assets.Load_UIPrefab(n); }, "WindowMask",
                        "ui/Prefab/WindowMask", "WindowClose",
                        "Failed Load_UIPrefab from ui/Prefab/WindowClose"},
           TemplateCase{[&](const std::string& n) { return assets.Load_Prefab(n); }, "Env/Tree",
                        "Prefab/Env/Tree", "Env/Rock", "Failed Load_UIPrefab from Prefab/Env/Rock"},
           TemplateCase{[&](const std::string& n) { return assets.Load_Avatar(n); }, "Anna",
                        "Atlas/Avatar/Anna", "Bob", "Failed Load_UIPrefab from Atlas/Avatar/Bob"},
           TemplateCase{[&](const std::string& n) { return assets.Load_Anim(n); }, "Coin", "Atlas/Anim/Coin",
                        "Star", "Failed Load_Anim from Atlas/Anim/Star"},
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

TEST_F(LocalAssetMgrTest, SpritesComeFromTheirAtlasWhichIsReadOnceAndKept) {
  const uint8_t red[4] = {255, 0, 0, 255};
  data_.Write("Atlas/UI/money1.png", Png(3, 2, red));
  data_.Write("Atlas/UI/diamond_1.png", Png(1, 1, red));
  LocalAssetMgr& assets = LocalAssetMgr::Instance();

  std::shared_ptr<const engine::Sprite> money = assets.Load_UISprite("UI", "money1");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->name(), "money1");
  EXPECT_EQ(money->size(), engine::Vector2(3, 2));
  // Pixel (2, 1) is the far corner of a 3 by 2 picture, so a swapped width and height would not
  // pass unnoticed.
  EXPECT_TRUE(std::equal(red, red + 4, money->texture().pixel(2, 1)));

  // The atlas is not read again: its second sprite and a repeat come from what was kept.
  std::filesystem::remove_all(data_.path() / "Atlas/UI");
  // Not asked for before the folder went, so it can be found only if the first request loaded the
  // whole atlas.
  EXPECT_NE(assets.Load_UISprite("UI", "diamond_1"), nullptr);
  EXPECT_EQ(assets.Load_UISprite("UI", "money1"), money);
  EXPECT_TRUE(log_.Records().empty());

  // A sprite the atlas lacks is logged by its name; the atlas stays kept.
  EXPECT_EQ(assets.Load_UISprite("UI", "spinIcon"), nullptr);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Load_UISprite: sprite = spinIcon, failed!"));
  EXPECT_EQ(assets.Load_UISprite("UI", "money1"), money);
  EXPECT_EQ(assets.atlasDic.size(), 1u);
}

TEST_F(LocalAssetMgrTest, AMissingAtlasIsLoggedAndLookedForAgainNextTime) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  // The second name would lead from Atlas to the ui folder, which exists in the data; it still
  // counts as a missing atlas.
  for (const char* pack : {"Shop", "../ui"}) {
    SCOPED_TRACE(pack);
    log_.Clear();
    EXPECT_EQ(assets.Load_UISprite(pack, "money1"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              std::string("Load_UISprite: spriteAtlas = ") + pack + ", failed!"));
  }
  // A failure leaves no entry behind, which is why the atlas written below is found by the same
  // manager.
  EXPECT_TRUE(assets.atlasDic.empty());

  const uint8_t blue[4] = {0, 0, 255, 255};
  data_.Write("Atlas/Shop/money1.png", Png(1, 1, blue));
  EXPECT_NE(assets.Load_UISprite("Shop", "money1"), nullptr);
}

TEST_F(LocalAssetMgrTest, AnAtlasLeavesOutFilesThatAreNoPictures) {
  const uint8_t green[4] = {0, 255, 0, 255};
  data_.Write("Atlas/UI/Medal.png", Png(2, 2, green));
  data_.Write("Atlas/UI/broken.png", "not a picture");
  data_.Write("Atlas/UI/notes.txt", "drawn by scripts/draw_atlas.py");
  // Silences the console for an error that is meant to happen; the sink still receives it.
  engine::Log::SetConsoleEnabled(false);
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  EXPECT_NE(assets.Load_UISprite("UI", "Medal"), nullptr);
  engine::Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "broken.png is not a readable picture"));
  EXPECT_EQ(assets.Load_UISprite("UI", "broken"), nullptr);
  EXPECT_EQ(assets.Load_UISprite("UI", "notes"), nullptr);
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
  // Checked straight after the call, so a callback put off to a later frame would fail here.
  EXPECT_TRUE(called);

  called = false;
  LocalAssetMgr::Instance().Load_RefData("floor", [&](const TextAsset* asset) {
    called = true;
    // A missing table still calls back, with null, so callers have to test the pointer.
    EXPECT_EQ(asset, nullptr);
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Failed Load_RefData from refdata/floor"));
}

TEST_F(LocalAssetMgrTest, ASceneLoadsInPlaceOfTheCurrentOneAndAMissingOneLeavesItStanding) {
  data_.Write("Scene/Harbour.json", R"({"name": "Harbour", "children": [{"name": "Pier"}]})");
  engine::GameObject::Create("OldScenery");
  engine::Log::SetConsoleEnabled(false);
  LocalAssetMgr::Instance().Load_Scene("Nowhere");
  // The warning comes with successful loads too; the error is what marks the failure.
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Load_Scene : Nowhere"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Scene/Nowhere"));
  EXPECT_NE(engine::Scene::Current().Find("OldScenery"), nullptr);

  LocalAssetMgr::Instance().Load_Scene("Harbour");
  engine::Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Load_Scene : Harbour"));
  EXPECT_NE(engine::Scene::Current().Find("Harbour"), nullptr);
  // The old objects are required to be gone after the next step, not at once.
  engine::Scene::Current().Step(0.1f);
  EXPECT_EQ(engine::Scene::Current().Find("OldScenery"), nullptr);
}

TEST_F(LocalAssetMgrTest, TextFilesAreWrittenInTheEditorFolderAndReadBackByTheirFirstLine) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  assets.Init();
  EXPECT_EQ(std::filesystem::path(assets.EditorFilePath), Editor());
  // The name gets the .dp ending added. Reading back yields the first line without its carriage
  // return or line feed.
  assets.CreateOrOpenFile("notes", "first line\r\nsecond line\n");
  assets.CreateOrOpenFile("empty", "");
  EXPECT_TRUE(std::filesystem::is_regular_file(Editor() / "notes.dp"));

  std::vector<std::string> lines;
  auto collect = [&](const std::string& line) { lines.push_back(line); };
  assets.LoadFile("", "notes", collect);
  engine::Log::SetConsoleEnabled(false);
  assets.LoadFile("", "empty", collect);
  assets.LoadFile("", "absent", collect);
  engine::Log::SetConsoleEnabled(true);
  // Three reads but one line: neither the second file nor the absent one calls back.
  EXPECT_EQ(lines, std::vector<std::string>{"first line"});
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "line is null"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "absent.dp"));
}

TEST_F(LocalAssetMgrTest, PicturesAreWrittenAsPngAndReadBackPixelForPixel) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  engine::Texture2D texture(2, 1);
  // With alpha at 40, scaling the channels by it would turn 10 into about 2 (10 * 40 / 255), which
  // the exact comparison below would catch.
  const uint8_t red[4] = {255, 0, 0, 255}, seeThrough[4] = {10, 20, 30, 40};
  std::copy(red, red + 4, texture.pixel(0, 0));
  std::copy(seeThrough, seeThrough + 4, texture.pixel(1, 0));
  assets.CreateOrOpenFile("make-the-folder", "");
  assets.CreatPng("shot", texture);

  int loaded = 0;
  // Unlike LoadFile, this takes the name with its ending, so it can be handed a .jpg as well.
  assets.LoadPng("", "shot.png", [&](const engine::Texture2D& picture) {
    ++loaded;
    ASSERT_EQ(picture.width(), 2);
    ASSERT_EQ(picture.height(), 1);
    EXPECT_TRUE(std::equal(red, red + 4, picture.pixel(0, 0)));
    EXPECT_TRUE(std::equal(seeThrough, seeThrough + 4, picture.pixel(1, 0)));
  });
  EXPECT_EQ(loaded, 1);

  data_.Write("Editor/broken.jpg", "no picture");
  engine::Log::SetConsoleEnabled(false);
  assets.LoadPng("", "broken.jpg", [&](const engine::Texture2D&) { ++loaded; });
  engine::Log::SetConsoleEnabled(true);
  // Still one: an unreadable picture is logged and the callback is skipped, unlike a missing
  // table.
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "broken.jpg: no picture"));
}

TEST_F(LocalAssetMgrTest, FolderListingsMakeTheFolderAndKeepToTheirKindsOfFile) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  EXPECT_TRUE(assets.GetAllDP("maps", engine::SearchOption::TopDirectoryOnly).empty());
  EXPECT_TRUE(std::filesystem::is_directory(Editor() / "maps"));

  // Written out of order and across two depths, so that sorting, ending and depth each show in the
  // results.
  for (const char* file : {"maps/b.dp", "maps/a.dp", "maps/a.txt", "maps/deep/c.dp", "maps/z.png",
                           "maps/deep/y.png", "maps/a.jpg"}) {
    data_.Write("Editor/" + std::string(file), "");
  }
  using Files = std::vector<std::filesystem::path>;
  const std::filesystem::path maps = Editor() / "maps";
  EXPECT_EQ(assets.GetAllDP("maps", engine::SearchOption::TopDirectoryOnly),
            (Files{maps / "a.dp", maps / "b.dp"}));
  EXPECT_EQ(assets.GetAllDP("maps", engine::SearchOption::AllDirectories),
            (Files{maps / "a.dp", maps / "b.dp", maps / "deep/c.dp"}));
  // The two endings are listed one after the other, not sorted together: a.jpg follows z.png.
  EXPECT_EQ(assets.GetAllPng("maps", engine::SearchOption::AllDirectories),
            (Files{maps / "deep/y.png", maps / "z.png", maps / "a.jpg"}));
}

TEST_F(LocalAssetMgrTest, FileToolsRefuseNamesAndFoldersOutsideTheEditorFolder) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  // A real file just outside Editor: without the refusal, ../secret plus .dp would reach it and be
  // read.
  data_.Write("secret.dp", "do not read");
  data_.Write("Editor/keep.dp", "");
  // Counts whatever the reading tools hand back; a refusal has to add nothing.
  int results = 0;
  struct Case {
    const char* tool;
    std::function<void(const std::string& bad)> use;
  };
  for (const Case& c : {
           Case{"CreateOrOpenFile", [&](const std::string& bad) { assets.CreateOrOpenFile(bad, "x"); }},
           Case{"CreatPng", [&](const std::string& bad) { assets.CreatPng(bad, engine::Texture2D(1, 1)); }},
           Case{"LoadFile",
                [&](const std::string& bad) { assets.LoadFile("", bad, [&](auto&) { ++results; }); }},
           Case{"LoadFile",
                [&](const std::string& bad) { assets.LoadFile(bad, "keep", [&](auto&) { ++results; }); }},
           Case{"LoadPng",
                [&](const std::string& bad) { assets.LoadPng(bad, "keep.dp", [&](auto&) { ++results; }); }},
           Case{"GetAllDP",
                [&](const std::string& bad) {
                  results += int(assets.GetAllDP(bad, engine::SearchOption::AllDirectories).size());
                }},
           Case{"GetAllPng",
                [&](const std::string& bad) {
                  results += int(assets.GetAllPng(bad, engine::SearchOption::AllDirectories).size());
                }},
       }) {
    // Covers climbing out at once, climbing out after going down (a/../../secret ends beside
    // Editor) and an absolute path, which would replace the base folder when joined with it.
    for (const std::string& bad : {std::string("../secret"), std::string("../.."),
                                   std::string("a/../../secret"), (data_.path() / "secret").string()}) {
      SCOPED_TRACE(std::string(c.tool) + " " + bad);
      log_.Clear();
      engine::Log::SetConsoleEnabled(false);
      c.use(bad);
      engine::Log::SetConsoleEnabled(true);
      EXPECT_TRUE(log_.Contains(engine::LogType::Error, std::string(c.tool) + ": refused"));
    }
  }
  EXPECT_EQ(results, 0);
  std::vector<std::string> outside;
  // A write that got out, such as secret.png from CreatPng, would show up as an extra entry.
  for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
    outside.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order. Sorting by bytes puts the capitals first, hence refdata
  // after Sound.
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(outside,
            (std::vector<std::string>{"Atlas", "Editor", "Prefab", "Sound", "refdata", "secret.dp", "ui"}));
}

}  // namespace
}  // namespace rw
