#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "types/EnumNames.h"

namespace rw {

// The game's only persistence: single values by key in the preference store, written at once.
// Ints, floats and strings are stored natively; bools as 1/0 (true only for 1); doubles and 64-bit
// integers as en-US text; enums by member name; lists as the JSON of {"target": [...]}; dates as
// their en-US text ("12/18/2026 12:00:00 AM").
// A stored text that does not parse is reported as damaged and read as the caller's default.
class LocalSave {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
  static double GetDouble(const std::string& key, const std::string& defaultText);
  static void SetDouble(const std::string& key, double value);
  static int64_t GetLong(const std::string& key, const std::string& defaultText);
  static void SetLong(const std::string& key, int64_t value);
  static engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue);
  static void SetDateTime(const std::string& key, engine::DateTime value);

  template <class E>
  static E GetEnum(const std::string& key, E defaultValue) {
    std::string text = GetString(key, EnumName(defaultValue));
    if (auto parsed = EnumParse<E>(text)) return *parsed;
    ReportDamaged(key, text, "no member of its enum", EnumName(defaultValue));
    return defaultValue;
  }
  template <class E>
  static E GetEnum(const std::string& key, const std::string& defaultText) {
    auto fallback = EnumParse<E>(defaultText);
    return GetEnum<E>(key, fallback ? *fallback : E{});
  }
  template <class E>
  static void SetEnum(const std::string& key, E value) {
    SetString(key, EnumName(value));
  }

  template <class T>
  static void SetList(const std::string& key, const std::vector<T>& list) {
    SetString(key, nlohmann::json{{"target", list}}.dump());
  }
  // The stored list; the default when the key is absent or holds no list, an empty list when it
  // holds the empty text.
  template <class T>
  static std::vector<T> GetList(const std::string& key, const std::vector<T>& defaultValue = {}) {
    if (!HasKey(key)) return defaultValue;
    std::string text = GetString(key, "");
    if (text.empty()) return {};
    try {
      return nlohmann::json::parse(text).at("target").get<std::vector<T>>();
    } catch (const std::exception&) {
      ReportDamaged(key, text, "no list", "the default list");
      return defaultValue;
    }
  }

  // Logs that a key holds a value the game cannot use (the value cut to a readable length, a repeated
  // line counted rather than repeated) and counts it.
  static void ReportDamaged(const std::string& key, std::string_view text, std::string_view why,
                            std::string_view readAs);
  // How many damaged values were read since the start: a reader learns whether its own read was one.
  static long long DamagedReads();

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void SaveAll();
  static void DeleteAll();
};

}  // namespace rw
