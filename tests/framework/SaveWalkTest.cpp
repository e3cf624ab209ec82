// The whole save walked by key: every saved field of every manager and world record of a booted
// game has a key of its own and reads back what it wrote after a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/SavedField.h"
#include "harness/GameHarness.h"
#include "meta/RemoveADType.h"
#include "world/UnlockState.h"

namespace rw {
namespace {

using test::GameHarness;

// Keys the game writes but does not read back: the A/B group is only reported, the offline date and
// the start of every income boost's period are stamped again by every quit and start.
const std::set<std::string> kNotReadBack{"AB_GROUP_ID", "OfflineDate"};
bool ReadBack(const std::string& key) {
  return !kNotReadBack.count(key) && !key.starts_with("BoostLastTime_");
}

// Lock-boat kind 1 of every world is owned again by every start, whatever was saved.
bool WrittenByEveryStart(const std::string& key) {
  return key.starts_with("LadderBoat_") && key.ends_with("_1_UNLOCK_STATE");
}

// A value unlike the field's default that a start keeps as it is, and a check of it on the field of
// the same key after a restart.
using Check = std::function<void(SavedFieldBase&)>;

template <class T>
Check Expect(const T& value) {
  return [value](SavedFieldBase& field) {
    auto* typed = dynamic_cast<SavedField<T>*>(&field);
    ASSERT_NE(typed, nullptr) << field.Key() << " changed its type";
    EXPECT_EQ(typed->Get(), value) << field.Key();
  };
}

template <class T>
bool SetNumber(SavedFieldBase& field, T step, Check& check) {
  auto* typed = dynamic_cast<SavedField<T>*>(&field);
  if (typed == nullptr) return false;
  typed->Set(typed->Default() + step);
  check = Expect<T>(typed->Get());
  return true;
}

template <class E>
bool SetEnum(SavedFieldBase& field, Check& check) {
  auto* typed = dynamic_cast<SavedField<E>*>(&field);
  if (typed == nullptr) return false;
  const auto& members = EnumTraits<E>::members;
  for (std::size_t i = 0; i < std::size(members); ++i) {
    if (members[i].value == typed->Default()) typed->Set(members[(i + 1) % std::size(members)].value);
  }
  check = Expect<E>(typed->Get());
  return true;
}

// Gives the field its sample; false for a type this walk does not know yet.
bool SetSample(SavedFieldBase& field, Check& check) {
  if (auto* flag = dynamic_cast<SavedField<bool>*>(&field)) {
    flag->Set(!flag->Default());
    check = Expect<bool>(flag->Get());
    return true;
  }
  if (auto* date = dynamic_cast<SavedField<engine::DateTime>*>(&field)) {
    // Saved dates are days already seen, and days count only forwards: tomorrow stays.
    date->Set(date->Get().AddDays(1));
    check = Expect<engine::DateTime>(date->Get());
    return true;
  }
  if (auto* text = dynamic_cast<SavedField<std::string>*>(&field)) {
    text->Set(text->Default() + "~");
    check = Expect<std::string>(text->Get());
    return true;
  }
  return SetNumber<int>(field, 1, check) || SetNumber<float>(field, 1.5f, check) ||
         SetNumber<double>(field, 1.5, check) || SetNumber<int64_t>(field, 1, check) ||
         SetEnum<UnlockState>(field, check) || SetEnum<RemoveADType>(field, check);
}

std::map<std::string, SavedFieldBase*> FieldsByKey() {
  std::map<std::string, SavedFieldBase*> fields;
  for (SavedFieldBase* field : SavedFieldBase::All()) {
    EXPECT_TRUE(fields.emplace(field->Key(), field).second)
        << "two saved fields share the key " << field->Key();
  }
  return fields;
}

TEST(SaveWalkTest, EverySavedFieldHasItsOwnKeyAndReadsBackItsValueAfterARestart) {
  GameHarness game;
  const std::map<std::string, SavedFieldBase*> before = FieldsByKey();
  // The managers of the framework and every kind of world record take part.
  for (const char* key : {"Gold", "CurLanguage", "LAST_DATE_TIME", "REMOVE_AD_TYPE", "CUR_WORLD_ID",
                          "Bam_7_4_UNLOCK_STATE", "BuildResource_1_1_Wood_BUILD_FINISH_COUNT",
                          "Build_7_4_LEVEL", "Dynamo_1_0_CUR_GAIN", "Env_7_MONSTER_STATE", "1_UpgradeLv"}) {
    EXPECT_TRUE(before.count(key)) << key;
  }

  std::map<std::string, Check> checks;
  for (const auto& [key, field] : before) {
    Check check;
    if (!SetSample(*field, check)) {
      ADD_FAILURE() << key << " has a type this walk gives no sample";
      continue;
    }
    if (ReadBack(key) && !WrittenByEveryStart(key)) checks.emplace(key, std::move(check));
  }

  game.Restart();
  const std::map<std::string, SavedFieldBase*> after = FieldsByKey();
  for (const auto& [key, check] : checks) {
    SCOPED_TRACE(key);
    auto field = after.find(key);
    if (field == after.end()) {
      ADD_FAILURE() << "no saved field after the restart";
      continue;
    }
    check(*field->second);
  }
}

}  // namespace
}  // namespace rw
