// The saved field on its own: each encoding through a real store and a restart, damaged values,
// the notification and the registry of live fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/SavedField.h"
#include "harness/GameHarness.h"
#include "world/UnlockState.h"

namespace rw {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using test::GameHarness;

// What the store holds under a key, in the native kind the encoding uses.
using Native = std::variant<int, float, std::string>;

// Only the alternative held by the second argument matters, not its value: it selects the getter.
// The fallbacks match no value expected in these tests, so an absent key shows up as a mismatch.
Native StoredAs(const std::string& key, const Native& kind) {
  if (std::holds_alternative<int>(kind)) return PlayerPrefs::GetInt(key, -12345);
  if (std::holds_alternative<float>(kind)) return PlayerPrefs::GetFloat(key, -12345.0f);
  return PlayerPrefs::GetString(key, "<absent>");
}

// Sets a field, checks what the store holds, restarts over the same store and reads it back.
template <class T>
void RoundTrip(GameHarness& game, T defaultValue, T value, const Native& stored) {
  {
    // This field lives in a scope of its own and is gone before the restart. The second one below
    // is a new object, so its value can come only from the store.
    SavedField<T> field{"probe", defaultValue};
    field.Set(value);
    EXPECT_EQ(field.Get(), value);
    // Variants are equal only if they hold the same alternative, so the native kind is compared
    // along with the value.
    EXPECT_EQ(StoredAs("probe", stored), stored);
  }
  game.Restart();
  SavedField<T> field{"probe", defaultValue};
  // Constructing a field does not read the store; that takes a call to Load.
  EXPECT_EQ(field.Get(), defaultValue) << "holds its default until loaded";
  field.Load();
  EXPECT_EQ(field.Get(), value);
}

// Hides the value type of each round trip behind one signature, so that all encodings fit in one
// table. The harness is passed in because a round trip restarts the game.
struct EncodingCase {
  const char* name;
  std::function<void(GameHarness&)> run;
};

TEST(SavedFieldTest, EveryEncodingSurvivesARestartAsTheStoreExpectsIt) {
  // Each value differs from its default, so a load that does nothing is noticed; bool therefore
  // needs both directions. The 64-bit sample 1797588000123 lies far above 2147483647, the largest
  // 32-bit int, and is kept as text.
  const std::vector<EncodingCase> cases{
      {"int", [](GameHarness& g) { RoundTrip<int>(g, 0, -7, -7); }},
      {"float", [](GameHarness& g) { RoundTrip<float>(g, 1, 2.5f, 2.5f); }},
      {"string", [](GameHarness& g) { RoundTrip<std::string>(g, "", "简体中文", std::string("简体中文")); }},
      {"bool true", [](GameHarness& g) { RoundTrip<bool>(g, false, true, 1); }},
      {"bool false", [](GameHarness& g) { RoundTrip<bool>(g, true, false, 0); }},
      {"double", [](GameHarness& g) { RoundTrip<double>(g, 200, 1e20, std::string("1E+20")); }},
      {"double digits", [](GameHarness& g) { RoundTrip<double>(g, 0, 0.1, std::string("0.1")); }},
      {"64-bit int",
       [](GameHarness& g) { RoundTrip<int64_t>(g, 0, 1797588000123, std::string("1797588000123")); }},
      {"enum",
       [](GameHarness& g) {
         RoundTrip<UnlockState>(g, UnlockState::Lock, UnlockState::CountFinish, std::string("CountFinish"));
       }},
      {"list",
       [](GameHarness& g) {
         RoundTrip<std::vector<int>>(g, {}, {3, 1, 2}, std::string(R"({"target":[3,1,2]})"));
       }},
      {"date",
       [](GameHarness& g) {
         // A date given without a time is midnight, which the stored text writes on a 12-hour
         // clock, with the month before the day.
         RoundTrip<DateTime>(g, {}, DateTime(2026, 12, 18), std::string("12/18/2026 12:00:00 AM"));
       }},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the key "probe" with different native kinds, so each one gets a harness of its
    // own.
    GameHarness game;
    c.run(game);
  }
}

// Loads a field over a value written behind the game's back and checks it reads the default.
template <class T>
void ReadsDefault(const Native& damage, T defaultValue) {
  // The damage must be an int or a string. A float would be written by neither line, and the test
  // would then only see the default of an absent key.
  if (const int* number = std::get_if<int>(&damage)) PlayerPrefs::SetInt("probe", *number);
  if (const std::string* text = std::get_if<std::string>(&damage)) PlayerPrefs::SetString("probe", *text);
  SavedField<T> field{"probe", defaultValue};
  field.Load();
  EXPECT_EQ(field.Get(), defaultValue);
}

// The last member says whether the load must log an error that names the key.
struct DamageCase {
  const char* name;
  std::function<void()> run;
  bool logged;
};

TEST(SavedFieldTest, ADamagedValueIsLoggedAndReadAsTheDefault) {
  // Damage anywhere in the text discards the whole of it: "[1,2" yields the default list {9}, not
  // the numbers that can still be read.
  const std::vector<DamageCase> cases{
      {"double", [] { ReadsDefault<double>(std::string("12,5 gold"), 200); }, true},
      {"64-bit int", [] { ReadsDefault<int64_t>(std::string("soon"), 5); }, true},
      {"enum", [] { ReadsDefault<UnlockState>(std::string("Platinum"), UnlockState::WaitUnlock); }, true},
      {"enum number", [] { ReadsDefault<UnlockState>(std::string("42"), UnlockState::Unlock); }, true},
      {"list", [] { ReadsDefault<std::vector<int>>(std::string("[1,2"), {9}); }, true},
      {"date", [] { ReadsDefault<DateTime>(std::string("the day before yesterday"), DateTime(2026, 1, 2)); },
       true},
      // Not damage but the store's rule: only 1 is true.
      {"bool 2", [] { ReadsDefault<bool>(2, false); }, false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    // Drops what the start of the game logged, so that only the load can produce the error looked
    // for below.
    game.log().Clear();
    c.run();
    // Works in both directions: a case marked false fails if an error about the key does appear.
    EXPECT_EQ(game.log().Contains(engine::LogType::Error, "probe"), c.logged);
  }
}

TEST(SavedFieldTest, ALoadDefaultServesOnlyAnAbsentOrDamagedKey) {
  GameHarness game;
  SavedField<DateTime> field{"probe", {}};
  // The key is absent here, and the date passed to Load wins over the default given to the
  // constructor.
  field.Load(DateTime(2026, 12, 18));
  EXPECT_EQ(field.Get(), DateTime(2026, 12, 18));
  // The stored date is earlier than the one passed to Load and is still the one read: the argument
  // is no lower bound.
  PlayerPrefs::SetString("probe", "12/15/2026 12:00:00 AM");
  field.Load(DateTime(2026, 12, 18));
  EXPECT_EQ(field.Get(), DateTime(2026, 12, 15));
}

TEST(SavedFieldTest, EverySetNotifiesOnceOnTheSideOfTheSaveItWasDeclaredWith) {
  GameHarness game;
  for (Announce announce : {Announce::AfterSave, Announce::BeforeSave}) {
    SCOPED_TRACE(announce == Announce::AfterSave ? "after" : "before");
    // Both rounds share one harness. A "4" left by the first round would be seen at the first
    // notice of the second, where "-" is expected.
    PlayerPrefs::DeleteKey("probe");
    std::vector<std::string> storedAtNotice;
    // The callback records what the store holds at the moment of the notice. It refers to the
    // vector above, which is declared first and so outlives the field.
    SavedField<double> field{
        "probe", 0, [&storedAtNotice] { storedAtNotice.push_back(PlayerPrefs::GetString("probe", "-")); },
        announce};
    field.Load();
    EXPECT_TRUE(storedAtNotice.empty()) << "loading is no change to announce";
    field.Set(4);
    // Setting an equal value still saves and notifies, hence two entries. With BeforeSave the
    // first notice finds no key and the second finds the 4 of the first call.
    field.Set(4);
    const std::vector<std::string> expected = announce == Announce::AfterSave
                                                  ? std::vector<std::string>{"4", "4"}
                                                  : std::vector<std::string>{"-", "4"};
    EXPECT_EQ(storedAtNotice, expected);
  }
}

TEST(SavedFieldTest, TheRegistryListsTheFieldsAliveNow) {
  GameHarness game;
  // Fetches the list anew on each call, so it reflects the fields alive at that moment. The
  // argument must be a living field.
  auto listed = [](const SavedFieldBase& field) {
    auto all = SavedFieldBase::All();
    return std::find(all.begin(), all.end(), &field) != all.end();
  };
  auto first = std::make_unique<SavedField<int>>("first", 0);
  auto second = std::make_unique<SavedField<int>>("second", 0);
  auto third = std::make_unique<SavedField<int>>("third", 0);
  // Kept for its address. Once the field is destroyed the pointer is only compared and no longer
  // dereferenced, which is why the lambda is not used for it then.
  const SavedFieldBase* middle = second.get();
  EXPECT_TRUE(listed(*middle));
  second.reset();
  auto all = SavedFieldBase::All();
  EXPECT_EQ(std::find(all.begin(), all.end(), middle), all.end());
  EXPECT_TRUE(listed(*first));
  EXPECT_TRUE(listed(*third));
  // Fields are listed in the order of their construction, and removing the middle one leaves its
  // neighbours in order. The booted game has fields in the list too, so positions are compared and
  // not counts.
  EXPECT_LT(std::find(all.begin(), all.end(), first.get()), std::find(all.begin(), all.end(), third.get()));
  third.reset();
  first.reset();
  // A new field goes to the end of the list, also after the last one has been removed.
  auto fourth = std::make_unique<SavedField<int>>("fourth", 0);
  EXPECT_EQ(SavedFieldBase::All().back(), fourth.get());
}

}  // namespace
}  // namespace rw
