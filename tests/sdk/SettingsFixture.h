// A data directory whose SDK settings asset is the shipped one with some fields changed, over an
// in-memory store, for tests of the facade and its settings.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "harness/TempDataDir.h"

namespace rw::test {

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::OpenInMemory();
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
    engine::EventLog::Clear();
  }
  void TearDown() override {
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
  }

  static nlohmann::json ShippedSettings() {
    std::ifstream in(std::string(RW_TEST_DATA_DIR) + "/SDKBundle/Settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }

  // The shipped asset with `changes` merged over it becomes the one the facade loads next.
  void UseSettings(const nlohmann::json& changes) {
    nlohmann::json asset = ShippedSettings();
    asset.merge_patch(changes);
    UseSettingsText(asset.dump(2));
  }
  void UseSettingsText(const std::string& text) {
    data_.Write("SDKBundle/Settings.json", text);
    engine::Resources::SetDataDirectory(data_.path());
    engine::SingletonRegistry::ResetAll();
  }
  void UseNoSettings() {
    engine::Resources::SetDataDirectory(data_.path());
    engine::SingletonRegistry::ResetAll();
  }

  // The events recorded since the fixture began, without the engine's bookkeeping.
  static const std::vector<nlohmann::json>& Events() { return engine::EventLog::Events(); }

  engine::test::TempDataDir data_;
};

}  // namespace rw::test
