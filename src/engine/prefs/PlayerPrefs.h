#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The player's preference store: int, float and string values by key.
//
// Values live in memory. Save writes the keys changed since the previous Save to an SQLite file in one
// transaction, so a process killed at any moment leaves the file holding the last completed Save whole.
// Each key holds one kind; a Get of another kind answers the caller's default. A failing Save is said
// once and its changes wait for the next one. Main thread only.
class PlayerPrefs {
 public:
  // Opens the store file (creating its folders and the file as needed) and loads every value, replacing
  // whatever store was open without saving it. A damaged file (no store of ours, broken, a folder or a
  // dead link in its place) is renamed to the first free "<name>.damaged-N<extension>" beside it, never
  // over another, and a new store begins. Where no store can be written (a read-only file, no folder)
  // that is said once and the store runs in memory only.
  static void Open(const std::filesystem::path& file);
  // Closes the file without saving, as a process that dies would; the values in memory are dropped.
  static void Close();
  // A store with no file: values live in memory only and Save does nothing.
  static void OpenInMemory();
  // $XDG_DATA_HOME/riverworks/prefs.db, else $HOME/.local/share/riverworks/prefs.db.
  static std::filesystem::path DefaultPath();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the changes made since the last Save. On failure they stay pending for the next Save.
  static void Save();
  // Keys set or deleted since the last Save, plus one for a DeleteAll.
  static std::size_t PendingChanges();
};

}  // namespace engine
