#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/SpriteAtlas.h"
#include "engine/resources/Resources.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

using SpriteName = std::pair<std::string, std::string>;  // atlas, sprite

// The sprites the screens show by names they build: the icons that fly to the currency counters,
// the medal flight, a floor's prestige medal ("ranking" + level up to the five floors, or the
// empty place before the first prestige), the utility vehicle's countdown icon by world look and
// the build workers' faces ("Worker" + number), the ticket an ad button shows while the player
// holds skip-ad tickets, the port shortcut's pier of every world kind ("pier_" + kind), and the
// port upgrade window's icons of its configured rows, the boat count's by world kind, and the tow
// boat's looks before and after a rank-up ("Tugboat" + 1 to 5).
const std::set<SpriteName> kScreenSprites{{"UI", "money1"},
                                          {"UI", "diamond_1"},
                                          {"UI", "Icon_RemoveAD 1"},
                                          {"UI", "spinIcon"},
                                          {"UI", "Medal"},
                                          {"UI", "ranking1"},
                                          {"UI", "ranking2"},
                                          {"UI", "ranking3"},
                                          {"UI", "ranking4"},
                                          {"UI", "ranking5"},
                                          {"UI", "circle-dashed"},
                                          {"UI", "Utility Vehicle_count_Normal"},
                                          {"UI", "Utility Vehicle_count_Fantasy"},
                                          {"UI", "Utility Vehicle_Normal"},
                                          {"UI", "Utility Vehicle_Fantasy"},
                                          {"UI", "Worker1"},
                                          {"UI", "Worker2"},
                                          {"UI", "Worker3"},
                                          {"UI", "Worker4"},
                                          {"UI", "Worker5"},
                                          {"UI", "Icon_RemoveAD00"},
                                          {"UI", "pier_Normal"},
                                          {"UI", "pier_Ladder"},
                                          {"UI", "pier_Glacier"},
                                          {"UI", "pier_Fantasy"},
                                          {"UI", "pier_Science"},
                                          {"UI", "pier_Maple"},
                                          {"UI", "pier_Magma"},
                                          {"UI", "boat_count_Normal"},
                                          {"UI", "boat_count_Ladder"},
                                          {"UI", "boat_count_Glacier"},
                                          {"UI", "boat_count_Fantasy"},
                                          {"UI", "boat_count_Science"},
                                          {"UI", "boat_count_Maple"},
                                          {"UI", "boat_count_Magma"},
                                          {"UI", "boat_income"},
                                          {"UI", "Tugboat1"},
                                          {"UI", "Tugboat2"},
                                          {"UI", "Tugboat3"},
                                          {"UI", "Tugboat4"},
                                          {"UI", "Tugboat5"}};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every sprite named by literals in a SetSprite or Load_UISprite call of the game's code.
std::set<SpriteName> NamesInSources() {
  static const std::regex setSprite(R"re(SetSprite\([^,()]+,\s*"([^"]+)",\s*"([^"]+)")re");
  static const std::regex load(R"re(Load_UISprite\(\s*"([^"]+)",\s*"([^"]+)")re");
  std::set<SpriteName> names;
  const fs::path sources = fs::path(RW_TEST_DATA_DIR).parent_path() / "src";
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const fs::path& file = entry.path();
    if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h")) continue;
    const std::string text = ReadAll(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), setSprite); it != std::sregex_iterator();
         ++it) {
      names.insert({(*it)[2].str(), (*it)[1].str()});
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), load); it != std::sregex_iterator(); ++it) {
      names.insert({(*it)[1].str(), (*it)[2].str()});
    }
  }
  return names;
}

void CollectImages(const nlohmann::json& node, std::set<SpriteName>& names) {
  if (node.is_object()) {
    if (node.value("type", "") == "Image" && node.contains("sprite")) {
      names.insert({node.value("atlas", ""), node["sprite"].get<std::string>()});
    }
    for (const auto& [key, value] : node.items()) CollectImages(value, names);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectImages(value, names);
  }
}

// Every sprite an image of a shipped template names.
std::set<SpriteName> NamesInTemplates() {
  std::set<SpriteName> names;
  for (const auto& entry : fs::recursive_directory_iterator(RW_TEST_DATA_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    nlohmann::json root = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false);
    CollectImages(root, names);
  }
  return names;
}

// The rows of a shipped table (a comment line, the header, then the rows, tab-separated) as maps
// from column name to cell.
std::vector<std::map<std::string, std::string>> TableRows(const std::string& table) {
  std::istringstream in(ReadAll(fs::path(RW_TEST_DATA_DIR) / "refdata" / (table + ".txt")));
  auto cells = [](const std::string& line) {
    std::vector<std::string> found;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) found.push_back(cell);
    return found;
  };
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  const std::vector<std::string> header = cells(line);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> values = cells(line);
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.size() && i < values.size(); ++i) row[header[i]] = values[i];
  }
  return rows;
}

// Sprites of the atlas "UI" that tables name: the CEO portraits, the lock-boat kinds' icons, the
// factory upgrades' icons, the vehicle rows' one per world kind that has a factory, and the tow-boat
// lines' icons and badges (a line without a badge names "None").
std::set<SpriteName> NamesInTables() {
  std::set<SpriteName> names;
  for (auto& row : TableRows("ceo")) names.insert({"UI", row["Icon"]});
  for (auto& row : TableRows("ladderboat")) names.insert({"UI", row["Icon"]});
  for (auto& row : TableRows("pull")) {
    names.insert({"UI", row["Icon"]});
    if (row["SmallIcon"] != "None") names.insert({"UI", row["SmallIcon"]});
  }
  for (auto& row : TableRows("factoryupgrade")) {
    if (row["FactoryUpgradeType"] == "AddIncome") {
      names.insert({"UI", row["Icon"]});
      continue;
    }
    for (const char* kind : {"Normal", "Glacier", "Fantasy", "Science", "Maple", "Magma"}) {
      names.insert({"UI", row["Icon"] + "_" + kind});
    }
  }
  return names;
}

std::set<SpriteName> AllNamedSprites() {
  std::set<SpriteName> names = kScreenSprites;
  names.merge(NamesInSources());
  names.merge(NamesInTemplates());
  names.merge(NamesInTables());
  return names;
}

class SpriteCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR); }
  void TearDown() override { engine::Resources::SetDataDirectory({}); }

  static std::shared_ptr<const engine::SpriteAtlas> Atlas(const std::string& name) {
    return engine::Resources::LoadSpriteAtlas(name.empty() ? "Atlas" : "Atlas/" + name);
  }
};

TEST_F(SpriteCheckTest, EverySpriteTheGameNamesShipsInItsAtlas) {
  for (const auto& [atlasName, spriteName] : AllNamedSprites()) {
    std::shared_ptr<const engine::SpriteAtlas> atlas = Atlas(atlasName);
    ASSERT_NE(atlas, nullptr) << "Atlas/" << atlasName;
    std::shared_ptr<const engine::Sprite> sprite = atlas->GetSprite(spriteName);
    ASSERT_NE(sprite, nullptr) << atlasName << "/" << spriteName;
    EXPECT_GT(sprite->texture().width(), 0) << spriteName;
    EXPECT_GT(sprite->texture().height(), 0) << spriteName;
  }
}

TEST_F(SpriteCheckTest, AtlasesHoldOnlySpritesTheGameNames) {
  const std::set<SpriteName> names = AllNamedSprites();
  for (const auto& folder : fs::directory_iterator(fs::path(RW_TEST_DATA_DIR) / "Atlas")) {
    if (!folder.is_directory()) continue;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().extension() != ".png") continue;
      EXPECT_TRUE(names.contains({folder.path().filename().string(), entry.path().stem().string()}))
          << entry.path() << " is never shown";
    }
  }
}

}  // namespace
}  // namespace rw
