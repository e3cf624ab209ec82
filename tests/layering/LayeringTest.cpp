/*
 * Runs the include checker over two kinds of source tree. The first test reads the real tree at
 * RW_SOURCE_DIR and expects no breach; the second builds a small tree for each case and compares
 * the exact breach text. The second also gives the first its meaning, since a checker that never
 * reported anything would pass the first. Both turn the breaches into text with Texts, so a failed
 * expectation prints the file, line and message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IncludeRules.h"
#include "harness/TempDataDir.h"

namespace rw::test {
namespace {

std::vector<std::string> Texts(const std::vector<IncludeBreach>& breaches) {
  std::vector<std::string> texts;
  for (const IncludeBreach& breach : breaches) texts.push_back(breach.Text());
  return texts;
}

TEST(LayeringTest, EveryIncludeOfTheGameSourcesPointsDown) {
  // A folder without source files yields no breaches, so a wrong RW_SOURCE_DIR could pass
  // unnoticed; finding one known file first rules that out.
  ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(RW_SOURCE_DIR) / "game/Launch.cpp"));
  const std::vector<std::string> breaches = Texts(FindIncludeBreaches(RW_SOURCE_DIR));
  EXPECT_TRUE(breaches.empty()) << ::testing::PrintToString(breaches);
}

// One include line in one file of a small source tree, and the breach it makes ("" for none).
TEST(LayeringTest, IncludesAreJudgedByTheLayersOfBothEnds) {
  struct Case {
    const char* file;
    const char* include;
    const char* breach;
  };
  const Case cases[] = {
      {"engine/core/Log.cpp", R"("framework/Send.h")",
       "engine/core/Log.cpp:3: engine/ may not include framework/Send.h"},
      {"engine/core/Log.cpp", R"("engine/core/Time.h")", ""},
      {"engine/scene/Scene.cpp", R"("engine/render/Renderer.h")",
       "engine/scene/Scene.cpp:3: engine/ may not include engine/render/Renderer.h"},
      {"engine/render/Renderer.cpp", R"("engine/scene/Scene.h")", ""},
      {"engine/audio/Audio.cpp", R"("engine/audio/mixer/MixerAudioBackend.h")",
       "engine/audio/Audio.cpp:3: engine/ may not include engine/audio/mixer/MixerAudioBackend.h"},
      {"types/WorldType.h", R"("framework/Send.h")",
       "types/WorldType.h:3: types/ may not include framework/Send.h"},
      {"framework/refdata/RefWorld.h", R"("types/WorldType.h")", ""},
      {"framework/refdata/RefWorld.h", R"("world/WorldType.h")",
       "framework/refdata/RefWorld.h:3: framework/ may not include world/WorldType.h"},
      {"framework/Util.cpp", R"(<ui/LangProxy.h>)",
       "framework/Util.cpp:3: framework/ may not include ui/LangProxy.h"},
      {"framework/Util.cpp", R"("../meta/ADMgr.h")",
       "framework/Util.cpp:3: framework/ may not include meta/ADMgr.h"},
      {"framework/refdata/RefWorld.cpp", R"("RefWorld.h")", ""},
      {"framework/GameStateMgr.cpp", R"("game/StateWindows.h")",
       "framework/GameStateMgr.cpp:3: framework/ may not include game/StateWindows.h"},
      {"framework/Send.cpp", R"(<vector>)", ""},
      {"world/WorldMgr.cpp", R"("meta/ADMgr.h")", ""},
      {"world/WorldMgr.cpp", R"("game/Launch.h")",
       "world/WorldMgr.cpp:3: world/ may not include game/Launch.h"},
      {"ui/MainWindow.cpp", R"("engine/render/Renderer.h")",
       "ui/MainWindow.cpp:3: ui/ may not include engine/render/Renderer.h"},
      {"sdk/core/SDKBundle.cpp", R"("framework/Send.h")",
       "sdk/core/SDKBundle.cpp:3: sdk/ may not include framework/Send.h"},
      {"game/Launch.cpp", R"("world/WorldMgr.h")", ""},
      {"game/Launch.cpp", R"("app/CommandLine.h")",
       "game/Launch.cpp:3: game/ may not include app/CommandLine.h"},
      {"app/main.cpp", R"("game/GameRuntime.h")", ""},
      {"app/WindowPlayer.cpp", R"("engine/render/Renderer.h")", ""},
      {"app/WindowPlayer.cpp", R"("engine/audio/mixer/MixerAudioBackend.h")", ""},
      {"tools/Gen.cpp", R"("engine/core/Log.h")",
       "tools/Gen.cpp: the folder tools/ has no place in the layers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
    // Each case gets its own directory, so a file written for an earlier case can't add breaches
    // to this one.
    engine::test::TempDataDir src;
    // An include relative to its own file, such as "../meta/ADMgr.h" from framework/Util.cpp,
    // resolves to meta/ADMgr.h only if that header exists on disk; without it the checker skips
    // the include and the case fails. Paths that start with a layer's folder resolve without the
    // file.
    for (const char* header : {"engine/core/Time.h", "engine/render/Renderer.h", "engine/scene/Scene.h",
                               "framework/Send.h", "framework/refdata/RefWorld.h", "meta/ADMgr.h"}) {
      src.Write(header, "#pragma once\n");
    }
    // This comes after the stub headers because a case may name one of them, as
    // framework/refdata/RefWorld.h does, and must replace it. The include sits on the third line,
    // hence the ":3:" in the expected texts; its odd spacing and trailing comment must not hide
    // it.
    src.Write(c.file, std::string("// a source\n\n  #  include ") + c.include + "  // why\n");
    const std::vector<std::string> breaches = Texts(FindIncludeBreaches(src.path()));
    // Comparing the whole list also catches extra breaches, not just a missing one.
    EXPECT_EQ(breaches, *c.breach ? std::vector<std::string>{c.breach} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace rw::test
