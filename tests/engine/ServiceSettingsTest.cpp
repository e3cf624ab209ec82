// The service stand-ins' settings file and the overrides of a run.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceSettings.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

// ServiceSettings is reached through static calls, so what one test loads or overrides would still
// be there for the next. The fixture therefore resets it on both sides of each test.
class ServiceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceSettings::Reset();
    // The folder starts without a Services.json. Each test has to write the file before its first
    // read, because that read is what loads it.
    Resources::SetDataDirectory(data_.path());
  }
  void TearDown() override { ServiceSettings::Reset(); }

  test::TempDataDir data_;
};

TEST_F(ServiceSettingsTest, ReadsEachServiceFromTheOneFileLoadedOnce) {
  data_.Write("Services.json",
              R"({"consent": {"answer": "required", "answer_seconds": 2.5, "remember": true},
                  "age_signals": {"answer": "minor"}})");
  EXPECT_EQ(ServiceSettings::String("consent", "answer", "x"), "required");
  EXPECT_EQ(ServiceSettings::Number("consent", "answer_seconds", 0), 2.5);
  EXPECT_TRUE(ServiceSettings::Flag("consent", "remember", false));
  EXPECT_EQ(ServiceSettings::String("age_signals", "answer", "x"), "minor");
  // The file has no "ads" section. A field asked from it gives the caller's default, and Section
  // still hands back an object.
  EXPECT_EQ(ServiceSettings::String("ads", "answer", "ready"), "ready");
  EXPECT_TRUE(ServiceSettings::Section("ads").is_object());
  // Loaded once: a changed file is not read again within the run.
  data_.Write("Services.json", R"({"consent": {"answer": "never"}})");
  EXPECT_EQ(ServiceSettings::String("consent", "answer", "x"), "required");
}

TEST_F(ServiceSettingsTest, OverridesLayFieldsOverTheFileAndLaterOnesWin) {
  data_.Write("Services.json", R"({"consent": {"answer": "required", "answer_seconds": 2.5}})");
  // This read loads the file first, so the overrides below are laid over data already in memory.
  EXPECT_EQ(ServiceSettings::String("consent", "answer", ""), "required");
  ServiceSettings::Override("consent", {{"answer", "never"}});
  // The merge goes field by field: "answer" is replaced again, "form" is added, and
  // "answer_seconds" keeps the file's 2.5. Replacing the section whole would lose that number.
  ServiceSettings::Override("consent", {{"answer", "not-required"}, {"form", "decline"}});
  // The file has no such section, so here the override alone supplies it.
  ServiceSettings::Override("age_signals", {{"answer", "unknown"}});
  EXPECT_EQ(ServiceSettings::String("consent", "answer", ""), "not-required");
  EXPECT_EQ(ServiceSettings::String("consent", "form", ""), "decline");
  EXPECT_EQ(ServiceSettings::Number("consent", "answer_seconds", 0), 2.5);
  EXPECT_EQ(ServiceSettings::String("age_signals", "answer", ""), "unknown");
  // Reset drops the overrides and keeps the data directory, so the next read finds the file's
  // "required" again.
  ServiceSettings::Reset();
  EXPECT_EQ(ServiceSettings::String("consent", "answer", ""), "required");
}

TEST_F(ServiceSettingsTest, DamageIsLoggedAndReadAsTheDefault) {
  struct Case {
    // Null means that no file is written for the case.
    const char* file;
    const char* logged;
  };
  const Case cases[] = {
      {nullptr, "no Services.json"},
      {"{\"consent\": ", "not one JSON object"},
      {"[1, 2]", "not one JSON object"},
      {R"({"consent": "required"})", "\"consent\" in Services.json is not an object"},
      {R"({"consent": {"answer": 3}})", "consent.answer is not a text"},
  };
  for (const Case& c : cases) {
    // Without a reset, an earlier round's loaded settings could answer this one.
    ServiceSettings::Reset();
    test::TempDataDir data;
    if (c.file) data.Write("Services.json", c.file);
    Resources::SetDataDirectory(data.path());
    // The sink has to exist before the read, since loading and its complaints happen inside that
    // call.
    CapturingLogSink log;
    EXPECT_EQ(ServiceSettings::String("consent", "answer", "fallback"), "fallback") << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
  ServiceSettings::Reset();
  // Values are not converted: the text "soon" is no number, and a 1 is not taken as true.
  data_.Write("Services.json", R"({"age_signals": {"answer_seconds": "soon", "cached": 1}})");
  // The loop left the data directory at its last case's folder, so it is pointed back at the
  // fixture's own.
  Resources::SetDataDirectory(data_.path());
  CapturingLogSink log;
  EXPECT_EQ(ServiceSettings::Number("age_signals", "answer_seconds", 0.5), 0.5);
  EXPECT_FALSE(ServiceSettings::Flag("age_signals", "cached", false));
  EXPECT_TRUE(log.Contains("age_signals.answer_seconds is not a finite number"));
  EXPECT_TRUE(log.Contains("age_signals.cached is not true or false"));
  ServiceSettings::Override("age_signals", nlohmann::json::array());
  EXPECT_TRUE(log.Contains("an override of \"age_signals\" must be an object"));
}

TEST_F(ServiceSettingsTest, ANewDataFolderIsReadAgain) {
  data_.Write("Services.json", R"({"consent": {"answer": "required"}})");
  EXPECT_EQ(ServiceSettings::String("consent", "answer", ""), "required");
  test::TempDataDir other;
  other.Write("Services.json", R"({"consent": {"answer": "never"}})");
  // No Reset comes between the two reads: changing the data directory is enough to have the file
  // loaded afresh.
  Resources::SetDataDirectory(other.path());
  EXPECT_EQ(ServiceSettings::String("consent", "answer", ""), "never");
}

TEST(ShippedServiceSettingsTest, TheShippedFileNamesTheConsentAndAgeAnswers) {
  ServiceSettings::Reset();
  Resources::SetDataDirectory(RW_TEST_DATA_DIR);
  CapturingLogSink log;
  EXPECT_FALSE(ServiceSettings::String("consent", "answer", "").empty());
  EXPECT_FALSE(ServiceSettings::String("age_signals", "answer", "").empty());
  // An empty log matters as much as the two answers, since a missing file or a field of the wrong
  // type would have left a record.
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
}  // namespace engine
