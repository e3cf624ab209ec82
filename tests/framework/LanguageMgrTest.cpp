/*
 * Boots a harness game and checks which language id becomes current, how it is saved and when the
 * change is announced. The id passes through three places: the device's language picks it on a
 * first start, the `CurLanguage` preference carries it to later starts, and a LangChange message
 * tells listeners. Tests that must act before the first start take an unbooted harness and call
 * Boot themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/LanguageMgr.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::PlayerPrefs;
using test::GameHarness;

// A game whose first boot happens on a device set to `deviceLanguage`.
GameHarness::Options Unbooted() {
  GameHarness::Options options;
  // Leaves the boot to the test, which can then set the device language or register a listener
  // first; a booted harness would already have chosen and announced.
  options.boot = false;
  return options;
}

struct DeviceCase {
  const char* device;
  int chosen;
};

class LanguageMgrDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(LanguageMgrDeviceTest, TheFirstStartFollowsTheDeviceAndSavesTheChoice) {
  GameHarness game(Unbooted());
  engine::Device::language = GetParam().device;
  game.Boot();
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), GetParam().chosen);
  // The default of -1 is no expected id, so a choice that was not saved fails here.
  EXPECT_EQ(PlayerPrefs::GetInt("CurLanguage", -1), GetParam().chosen);
  EXPECT_EQ(game.CountOf(SendType::LangChange), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, LanguageMgrDeviceTest,
                         ::testing::Values(DeviceCase{"Chinese", 40}, DeviceCase{"ChineseSimplified", 40},
                                           DeviceCase{"ChineseTraditional", 41}, DeviceCase{"German", 15},
                                           DeviceCase{"Vietnamese", 39}, DeviceCase{"Dutch", 10},
                                           DeviceCase{"English", 10}, DeviceCase{"", 10}));

TEST(LanguageMgrTest, TheSavedChoiceWinsOverTheDeviceOnEveryLaterStart) {
  GameHarness game(Unbooted());
  engine::Device::language = "Spanish";
  game.Boot();
  LanguageMgr::Instance().SwitchLanguage(22);
  game.Restart();
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), 22);
  // A changed device language separates the two sources: the second restart must still take 22
  // from the store.
  engine::Device::language = "Korean";
  game.Restart();
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), 22);
}

TEST(LanguageMgrTest, ASavedIdIsUsedUncheckedAndNamedEnglish) {
  GameHarness game;
  LanguageMgr::Instance().SwitchLanguage(9);
  game.Restart();
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), 9);
  EXPECT_EQ(LanguageMgr::GetLanguageDesc(9), "English");
}

TEST(LanguageMgrTest, EverySwitchSavesAndAnnouncesEvenTheCurrentLanguage) {
  GameHarness game;
  int storedWhenAnnounced = -1;
  Send::RegisterMsg(SendType::LangChange,
                    BroadcastCallBack(&storedWhenAnnounced, nullptr, [&](const MsgArgs& args) {
                      EXPECT_TRUE(args.empty());
                      // Read inside the callback, the preference shows that saving comes before
                      // announcing; read afterwards it could not tell the order.
                      storedWhenAnnounced = PlayerPrefs::GetInt("CurLanguage", -1);
                    }));
  game.ClearMessages();
  LanguageMgr::Instance().SwitchLanguage(15);
  EXPECT_EQ(storedWhenAnnounced, 15);
  // 15 is already current, yet this second call announces again, which makes the count two.
  LanguageMgr::Instance().SetCurLang(15);
  EXPECT_EQ(game.CountOf(SendType::LangChange), 2);
}

TEST(LanguageMgrTest, TheTablesAreLoadedBeforeTheLanguageIsAnnounced) {
  GameHarness game(Unbooted());
  bool tablesLoaded = false;
  // Registered before Boot so that it hears the announcement made during start-up, and looks at
  // the log at that very moment.
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(&tablesLoaded, nullptr, [&](const MsgArgs&) {
                      tablesLoaded = game.log().Contains("LoadTable:<pull> end !!! cnt:");
                    }));
  game.Boot();
  EXPECT_TRUE(tablesLoaded);
}

TEST(LanguageMgrTest, OffersFifteenLanguagesByTheirOwnNames) {
  GameHarness game;
  const auto& offered = LanguageMgr::Instance().languageDic;
  ASSERT_EQ(offered.size(), 15u);
  EXPECT_EQ(offered.front(), (std::pair<int, std::string>{10, "English"}));
  // The list is indexed by position, not by id: place 1 holds id 40.
  EXPECT_EQ(offered[1], (std::pair<int, std::string>{40, "简体中文"}));
  EXPECT_EQ(offered.back(), (std::pair<int, std::string>{39, "Tiếng Việt"}));
  // The name lookup also answers for id 6, with the same name that the list gives to 40.
  EXPECT_EQ(LanguageMgr::GetLanguageDesc(6), "简体中文");
  EXPECT_EQ(LanguageMgr::GetLanguageDesc(41), "繁體中文");
  EXPECT_EQ(LanguageMgr::GetLanguageDesc(23), "한국인");
}

}  // namespace
}  // namespace rw
