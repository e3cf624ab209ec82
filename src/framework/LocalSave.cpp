/*
 * Gives typed access to PlayerPrefs. Integers, floats and strings pass straight through, booleans
 * are kept as integers, and doubles, 64-bit integers and dates are kept as text that is parsed on
 * each read. When such text does not parse, the read goes through ReportDamaged, which counts and
 * logs it, and the default is returned.
 */
#include "framework/LocalSave.h"

#include "engine/core/NumberText.h"
#include "engine/core/RepeatedLog.h"
#include "engine/prefs/PlayerPrefs.h"

namespace rw {

using engine::PlayerPrefs;

int LocalSave::GetInt(const std::string& key, int defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue);
}
void LocalSave::SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }

float LocalSave::GetFloat(const std::string& key, float defaultValue) {
  return PlayerPrefs::GetFloat(key, defaultValue);
}
void LocalSave::SetFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }

std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue) {
  return PlayerPrefs::GetString(key, defaultValue);
}
void LocalSave::SetString(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(key, value);
}

bool LocalSave::GetBool(const std::string& key, bool defaultValue) {
  // Only a stored 1 reads as true; 0, 2 or -1 all read as false.
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

double LocalSave::GetDouble(const std::string& key, const std::string& defaultText) {
  double fallback = 0;
  engine::TryParseDouble(defaultText, fallback);
  // For a missing key this is the default text itself, which then takes the same parsing path as a
  // stored value.
  std::string text = PlayerPrefs::GetString(key, defaultText);
  double value = 0;
  if (engine::TryParseDouble(text, value)) return value;
  // The stored text is left as it is, so each further read of the key is reported and counted
  // again until something overwrites it.
  ReportDamaged(key, text, "not a number", defaultText);
  return fallback;
}
void LocalSave::SetDouble(const std::string& key, double value) {
  PlayerPrefs::SetString(key, engine::DoubleToText(value));
}

// Works as GetDouble does, but accepts whole numbers only.
int64_t LocalSave::GetLong(const std::string& key, const std::string& defaultText) {
  int64_t fallback = 0;
  engine::TryParseInt64(defaultText, fallback);
  std::string text = PlayerPrefs::GetString(key, defaultText);
  int64_t value = 0;
  if (engine::TryParseInt64(text, value)) return value;
  ReportDamaged(key, text, "not a whole number", defaultText);
  return fallback;
}
void LocalSave::SetLong(const std::string& key, int64_t value) {
  PlayerPrefs::SetString(key, engine::IntToText(value));
}

engine::DateTime LocalSave::GetDateTime(const std::string& key, engine::DateTime defaultValue) {
  std::string defaultText = defaultValue.ToString();
  // The default goes through its text form, so for a missing key the caller gets the date parsed
  // back from that text; only damaged text returns defaultValue itself.
  std::string text = PlayerPrefs::GetString(key, defaultText);
  engine::DateTime value;
  if (engine::DateTime::TryParse(text, value)) return value;
  ReportDamaged(key, text, "not a date", defaultText);
  return defaultValue;
}
void LocalSave::SetDateTime(const std::string& key, engine::DateTime value) {
  PlayerPrefs::SetString(key, value.ToString());
}

namespace {
// Counts reads, not keys: one damaged key read three times adds three. It is a plain variable
// without a lock.
long long s_damagedReads = 0;
}  // namespace

void LocalSave::ReportDamaged(const std::string& key, std::string_view text, std::string_view why,
                              std::string_view readAs) {
  // Counted before logging and apart from it, so the total does not depend on what the log does
  // with repeated messages.
  ++s_damagedReads;
  engine::LogRepeated(engine::LogType::Error, "LocalSave: " + engine::CutForLog(key) + " holds \"" +
                                                  engine::CutForLog(text) + "\", " + std::string(why) +
                                                  "; read as " + std::string(readAs));
}

long long LocalSave::DamagedReads() { return s_damagedReads; }

bool LocalSave::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void LocalSave::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void LocalSave::SaveAll() { PlayerPrefs::Save(); }
void LocalSave::DeleteAll() { PlayerPrefs::DeleteAll(); }

}  // namespace rw
