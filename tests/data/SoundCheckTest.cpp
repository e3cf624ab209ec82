/*
 * Holds the clip names the game uses against the Sound folder in both directions: a used name must
 * load, and a file must have a user. The names come from a regex scan of the sources joined with a
 * fixed list, because the scan sees only literals and misses names passed through variables or
 * tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// The sounds the game plays by name: the music, the water ambience and the one-shots of the
// buttons, collections, unlocks and the spin wheel.
const std::set<std::string> kGameSounds{"background",      "env",     "Lnterface click", "UpgradeBtn",
                                        "ResourceCollect", "getcash", "Unlock",          "Turntable rotates"};

// Every clip name written as a literal into a play or load call anywhere in the game's code.
std::set<std::string> NamesInSources() {
  // Group 2 is the clip, which must be a literal first argument: PlaySound("getcash") yields
  // getcash, PlaySound(name) yields nothing. The backslash before the last quote keeps the raw
  // string from ending there.
  static const std::regex call(R"((PlaySound|PlayMusic|Load_Music)\(\s*"([^"]+)\")");
  std::set<std::string> names;
  const fs::path sources = fs::path(RW_TEST_DATA_DIR).parent_path() / "src";
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const fs::path& file = entry.path();
    if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h")) continue;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      names.insert((*it)[2].str());
    }
  }
  return names;
}

class SoundCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR); }
  void TearDown() override { engine::Resources::ClearCache(); }
};

TEST_F(SoundCheckTest, EveryClipTheGamePlaysShipsAndLoads) {
  std::set<std::string> names = NamesInSources();
  // This has to come before the fixed list is added: that list holds both names and would hide a
  // scan that matched nothing.
  ASSERT_TRUE(names.contains("background") && names.contains("env"))
      << "the scan of the sources found nothing";
  names.insert(kGameSounds.begin(), kGameSounds.end());
  for (const std::string& name : names) {
    std::shared_ptr<const engine::AudioClip> clip = engine::Resources::LoadAudioClip("Sound/" + name);
    ASSERT_NE(clip, nullptr) << "Sound/" << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0) << name;
  }
}

TEST_F(SoundCheckTest, TheSoundFolderHoldsOnlyClipsTheGamePlays) {
  std::set<std::string> names = NamesInSources();
  names.insert(kGameSounds.begin(), kGameSounds.end());
  for (const auto& entry : fs::directory_iterator(fs::path(RW_TEST_DATA_DIR) / "Sound")) {
    EXPECT_TRUE(names.contains(entry.path().stem().string()))
        << entry.path().filename() << " is never played";
  }
}

}  // namespace
}  // namespace rw
