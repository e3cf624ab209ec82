/*
 * Checks how texts and scene templates are loaded by relative path from a data directory. A test
 * writes small files into a temporary folder, asks the static Resources functions for them, and
 * compares the result and, where it matters, the captured log. The directory and the template
 * cache are shared by the whole process, so the fixture sets the directory before each test and
 * empties it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneTemplate.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

// The data directory is a folder inside the temporary one, so a path that escaped it would find
// the files written next to it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.path() / "data";
    std::filesystem::create_directories(data_);
    Resources::SetDataDirectory(data_);
  }
  // Resources outlives the fixture, so without this the next user would still be pointed at this
  // test's folder.
  void TearDown() override { Resources::SetDataDirectory({}); }

  void Write(const std::string& relative, const std::string& contents) {
    temp_.Write("data/" + relative, contents);
  }

  test::TempDataDir temp_;
  std::filesystem::path data_;
  CapturingLogSink log_;
};

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheDataDirectory) {
  temp_.Write("Secret.txt", "outside");
  temp_.Write("Secret.json", R"({"name": "Outside"})");
  Write("Tree.txt", "inside");
  Write("Tree.json", R"({"name": "Tree"})");

  // Prefab/../Tree leads back to a file that exists inside the directory and is refused all the
  // same: the .. alone is enough.
  for (const char* path :
       {"../Secret", "/etc/passwd", "Prefab/../../Secret", "Prefab/../Tree", "./../Secret", ""}) {
    SCOPED_TRACE(path);
    log_.Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
    // One refusal comes from LoadText and one from LoadTemplate; the Clear above keeps the count
    // from growing from path to path.
    EXPECT_EQ(log_.Count("refused path"), 2);
  }
}

TEST_F(ResourcesTest, LoadsNothingWithoutADataDirectory) {
  Write("Tree.txt", "inside");
  Resources::SetDataDirectory({});
  EXPECT_EQ(Resources::LoadText("Tree"), std::nullopt);
  EXPECT_TRUE(log_.Contains(LogType::Error, "no data directory"));
}

TEST_F(ResourcesTest, LoadTextTriesTheExtensionsInOrderThenTheExactName) {
  Write("both.txt", "from txt");
  Write("both.json", "from json");
  Write("jsonFirst.json", "from json");
  Write("jsonFirst.bytes", "from bytes");
  // The length 5 is given because a plain literal would end at the NUL; the NUL and the CRLF must
  // come back unchanged.
  Write("raw.bytes", std::string("a\0b\r\n", 5));
  Write("table.csv", "exact name");
  // This makes folder.txt a directory, so the lookup of "folder" has to pass it by and go on to
  // folder.bytes.
  Write("folder.txt/inside", "a folder is not a text");
  Write("folder.bytes", "from bytes");
  Write("refdata/Item.txt", "1\t2");

  struct Case {
    const char* path;
    std::string text;
  };
  for (const Case& c :
       {Case{"both", "from txt"}, Case{"jsonFirst", "from json"}, Case{"raw", std::string("a\0b\r\n", 5)},
        Case{"table.csv", "exact name"}, Case{"folder", "from bytes"}, Case{"refdata/Item", "1\t2"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Resources::LoadText(c.path), c.text);
  }
}

TEST_F(ResourcesTest, MissingResourcesAreNoneAndLeftToTheCallerToReport) {
  EXPECT_EQ(Resources::LoadText("refdata/Missing"), std::nullopt);
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Missing"), nullptr);
  EXPECT_TRUE(log_.Records().empty());
  Write("Prefab/Missing.json", R"({"name": "Found"})");
  EXPECT_NE(Resources::LoadTemplate("Prefab/Missing"), nullptr);  // a miss is not cached
}

TEST_F(ResourcesTest, BrokenTemplatesAreLoggedAndNotCached) {
  struct Case {
    const char* what;
    const char* json;
    const char* logged;
  };
  for (const Case& c : {Case{"bad JSON", R"({"name": "Dam",)", "not valid JSON"},
                        Case{"no name", R"({"children": []})", "needs a \"name\""}}) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    Write("Prefab/Broken.json", c.json);
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Broken"), nullptr);
    // One failure gives one record, which must hold both the path and the reason.
    ASSERT_EQ(log_.Records().size(), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Prefab/Broken"));
    EXPECT_TRUE(log_.Contains(c.logged));

    Write("Prefab/Broken.json", R"({"name": "Fixed"})");
    auto fixed = Resources::LoadTemplate("Prefab/Broken");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->name(), "Fixed");
    // The repaired template is cached by now; left there, it would hide the next case's broken
    // file.
    Resources::ClearCache();
  }
}

TEST_F(ResourcesTest, TemplatesAreCachedByPathUntilCleared) {
  Write("Prefab/Env/Tree.json", R"({"name": "Tree"})");
  auto first = Resources::LoadTemplate("Prefab/Env/Tree");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path(), "Prefab/Env/Tree");
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Env/Tree"), first);
  // The path is normalised before the cache is asked, so this spelling yields the same object.
  EXPECT_EQ(Resources::LoadTemplate("Prefab/./Env//Tree"), first);

  Write("Prefab/Env/Tree.json", R"({"name": "Oak"})");
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Env/Tree")->name(), "Tree");
  Resources::ClearCache();
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Env/Tree")->name(), "Oak");
}

TEST_F(ResourcesTest, AnotherDataDirectoryDropsTheCache) {
  Write("Prefab/Tree.json", R"({"name": "Tree"})");
  temp_.Write("other/Prefab/Tree.json", R"({"name": "OtherTree"})");
  ASSERT_EQ(Resources::LoadTemplate("Prefab/Tree")->name(), "Tree");

  // The relative path stays the same, so a cache kept across this call would still answer "Tree".
  Resources::SetDataDirectory(temp_.path() / "other");
  EXPECT_EQ(Resources::DataDirectory(), temp_.path() / "other");
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Tree")->name(), "OtherTree");
}

}  // namespace
}  // namespace engine
