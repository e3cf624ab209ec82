#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RepeatedLog.h"

namespace engine {
namespace {

// Written into the database header so that a foreign SQLite file is recognised and never written to.
constexpr int kApplicationId = 0x52575046;

// How many unreadable rows a load names one by one before it only counts them.
constexpr std::size_t kUnreadableRowsNamed = 10;

// The kind column of a row. The numbers are part of the file format; they match the variant's indices.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Floats are stored as their bit pattern: SQLite turns a NaN into NULL and may store -0.0 as 0.
using Value = std::variant<int, float, std::string>;

struct Entry {
  std::optional<Value> value;  // none: deleted since the last Save, its row still to be removed
  bool changed = false;        // set or deleted since the last Save
};

using Entries = std::unordered_map<std::string, Entry>;

struct Store {
  Entries entries;
  // The entries marked changed. Nodes of an unordered_map keep their address while the map grows.
  std::vector<Entries::value_type*> changed;
  bool deletedAll = false;  // a DeleteAll since the last Save
  sqlite3* db = nullptr;    // null when the store runs in memory only
  std::filesystem::path file;
  bool saveFailing = false;  // the last Save failed; said once, until a Save succeeds again
};

// Why a file cannot serve as the store: damaged (it is kept aside and a new store begins) or unusable
// where it is (no folder, no permission, a read-only disk: the store runs in memory).
struct OpenFault {
  std::string why;
  bool damaged = false;
};

// The fault of SQLite's last call on db: damage when the file is no database or a broken one.
OpenFault SqliteFault(sqlite3* db) {
  int code = sqlite3_errcode(db) & 0xFF;
  return {sqlite3_errmsg(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

// Another reader or writer of the file is waited for this long before a statement fails as busy.
constexpr int kBusyTimeoutMs = 200;
// The write-ahead log is cut back to this size whenever it is checkpointed.
constexpr int kWalSizeLimit = 1 << 20;

Store& State() {
  static Store store;
  return store;
}

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return rc_ == SQLITE_OK; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a query that answers one row and returns its first column as an integer.
std::optional<std::int64_t> QueryInt(sqlite3* db, std::string_view sql) {
  Statement query(db, sql);
  if (!query.Prepared() || sqlite3_step(query.Get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(query.Get(), 0);
}

std::string QueryText(sqlite3* db, std::string_view sql) {
  Statement query(db, sql);
  if (!query.Prepared() || sqlite3_step(query.Get()) != SQLITE_ROW) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 0));
  return text == nullptr ? std::string() : std::string(text);
}

// Checks that the file is empty or one of our stores, switches it to WAL and creates the table of a new
// store. Returns an empty fault on success.
OpenFault PrepareStore(sqlite3* db) {
  // Read before anything is written, so that a foreign database is left exactly as it was.
  std::optional<std::int64_t> applicationId = QueryInt(db, "PRAGMA application_id");
  if (!applicationId) return SqliteFault(db);
  std::optional<std::int64_t> tables = QueryInt(db, "SELECT count(*) FROM sqlite_master");
  if (!tables) return SqliteFault(db);
  bool isNew = *applicationId == 0 && *tables == 0;
  if (!isNew && *applicationId != kApplicationId) return {"another program's database", true};

  if (QueryText(db, "PRAGMA journal_mode=WAL") != "wal") {
    OpenFault fault = SqliteFault(db);
    if ((sqlite3_errcode(db) & 0xFF) == SQLITE_OK) fault.why = "cannot use a write-ahead log";
    return fault;
  }
  // A completed Save is in the write-ahead log before Save returns, so a process killed at once keeps
  // it; only the checkpoints wait for the disk. A power cut may take back the last Saves, never
  // leaving a broken store.
  if (!Exec(db, "PRAGMA synchronous=NORMAL")) return SqliteFault(db);
  Exec(db, ("PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimit)).c_str());
  if (!isNew) return {};

  std::string create =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)"
      " WITHOUT ROWID;"
      "PRAGMA application_id=" +
      std::to_string(kApplicationId) + ";COMMIT;";
  if (Exec(db, create.c_str())) return {};
  OpenFault fault = SqliteFault(db);
  Exec(db, "ROLLBACK");
  return fault;
}

std::optional<Value> ReadValue(sqlite3_stmt* row) {
  int type = sqlite3_column_type(row, 2);
  switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
    case Kind::Int: {
      std::int64_t value = sqlite3_column_int64(row, 2);
      if (type != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return static_cast<int>(value);
    }
    case Kind::Float: {
      std::int64_t bits = sqlite3_column_int64(row, 2);
      if (type != SQLITE_INTEGER || bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
      }
      return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
    case Kind::String: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
    }
  }
  return std::nullopt;
}

// Reads every row into entries. Returns an empty fault on success; a store of ours without its table is
// damaged.
OpenFault LoadValues(sqlite3* db, Entries& entries) {
  Statement select(db, "SELECT key, kind, value FROM prefs");
  if (!select.Prepared()) {
    OpenFault fault = SqliteFault(db);
    if ((sqlite3_errcode(db) & 0xFF) == SQLITE_ERROR) fault.damaged = true;
    return fault;
  }
  int rc;
  std::size_t unreadable = 0;
  while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
    std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(select.Get(), 0)));
    if (std::optional<Value> value = ReadValue(select.Get())) {
      entries.insert_or_assign(std::move(name), Entry{std::move(*value)});
    } else if (++unreadable <= kUnreadableRowsNamed) {
      Log::Warning("PlayerPrefs: ignoring the unreadable value of key \"" + CutForLog(name) + "\"");
    }
  }
  if (unreadable > kUnreadableRowsNamed) {
    Log::Warning("PlayerPrefs: ignoring " + std::to_string(unreadable) + " unreadable values in all");
  }
  if (rc != SQLITE_DONE) return SqliteFault(db);
  return {};
}

bool BindValue(sqlite3_stmt* insert, const Value& value) {
  sqlite3_bind_int(insert, 2, static_cast<int>(value.index()));
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(insert, 3, *number) == SQLITE_OK;
  if (const float* real = std::get_if<float>(&value)) {
    return sqlite3_bind_int64(insert, 3, std::bit_cast<std::uint32_t>(*real)) == SQLITE_OK;
  }
  const std::string& text = std::get<std::string>(value);
  return sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

// Runs a prepared statement with the key bound as its first parameter (and the value already bound).
bool StepWithKey(sqlite3_stmt* stmt, const std::string& key) {
  bool done =
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_reset(stmt);
  return done;
}

bool WriteChangedKeys(const Store& store) {
  Statement insert(store.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
  Statement remove(store.db, "DELETE FROM prefs WHERE key = ?1");
  if (!insert.Prepared() || !remove.Prepared()) return false;
  for (const Entries::value_type* changed : store.changed) {
    const auto& [key, entry] = *changed;
    bool written = entry.value ? BindValue(insert.Get(), *entry.value) && StepWithKey(insert.Get(), key)
                               : StepWithKey(remove.Get(), key);
    if (!written) return false;
  }
  return true;
}

// Writes the pending changes in one transaction; on any failure nothing of them reaches the file. A
// failing save is said once, not at every flush, and once more when saving works again.
bool WriteChanges(Store& store) {
  bool written = Exec(store.db, "BEGIN IMMEDIATE") &&
                 (!store.deletedAll || Exec(store.db, "DELETE FROM prefs")) && WriteChangedKeys(store) &&
                 Exec(store.db, "COMMIT");
  if (written) {
    if (store.saveFailing) Log::Warning("PlayerPrefs: saving to " + store.file.string() + " works again");
    store.saveFailing = false;
    return true;
  }
  const int code = sqlite3_errcode(store.db) & 0xFF;
  const std::string why = sqlite3_errmsg(store.db);
  if (!sqlite3_get_autocommit(store.db)) Exec(store.db, "ROLLBACK");
  // The log holds pages of every save since its last checkpoint; folding it into the file frees them.
  if (code == SQLITE_FULL) Exec(store.db, "PRAGMA wal_checkpoint(TRUNCATE)");
  if (!store.saveFailing) {
    Log::Error("PlayerPrefs: cannot save to " + store.file.string() + ": " + why +
               "; saving is failing, progress is kept in memory and saved at the next flush that can");
  }
  store.saveFailing = true;
  return false;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* real = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*real) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

void MarkChanged(Entries::value_type& entry) {
  if (entry.second.changed) return;
  entry.second.changed = true;
  State().changed.push_back(&entry);
}

void Put(const std::string& key, Value value) {
  Entries::value_type& entry = *State().entries.try_emplace(key).first;
  if (entry.second.value && SameValue(*entry.second.value, value)) return;
  entry.second.value = std::move(value);
  MarkChanged(entry);
}

// As Put, writing a text over the one the key holds in place, so that a value saved again and
// again reuses its room.
void PutString(const std::string& key, const std::string& value) {
  Entries::value_type& entry = *State().entries.try_emplace(key).first;
  std::string* held = entry.second.value ? std::get_if<std::string>(&*entry.second.value) : nullptr;
  if (held == nullptr) {
    entry.second.value = value;
  } else if (*held != value) {
    held->assign(value);
  } else {
    return;
  }
  MarkChanged(entry);
}

const Value* Find(const std::string& key) {
  const Entries& entries = State().entries;
  auto it = entries.find(key);
  return it == entries.end() || !it->second.value ? nullptr : &*it->second.value;
}

template <typename T>
T Fetch(const std::string& key, const T& defaultValue) {
  const Value* value = Find(key);
  const T* held = value == nullptr ? nullptr : std::get_if<T>(value);
  return held == nullptr ? defaultValue : *held;
}

// Opens and checks the file and loads its values. On success the store holds the open database.
OpenFault OpenFile(const std::filesystem::path& file, Store& store) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
  if (std::filesystem::is_directory(status)) return {"a folder is in its place", true};
  if (std::filesystem::is_symlink(status) && !std::filesystem::exists(file, error)) {
    return {"it is a link to nothing", true};
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    OpenFault fault{db == nullptr ? "out of memory" : sqlite3_errmsg(db)};
    sqlite3_close(db);
    return fault;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  OpenFault fault = PrepareStore(db);
  if (fault.why.empty()) fault = LoadValues(db, store.entries);
  if (!fault.why.empty()) {
    sqlite3_close(db);
    store.entries.clear();
    return fault;
  }
  // What an earlier run left in the log goes into the file and the log is cut back, freeing the disk.
  Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  store.db = db;
  return {};
}

// Loads the values of a store that cannot be written, reading the file as it stands: a player whose
// progress cannot be saved still sees it. Nothing is loaded from a file that is no readable store of ours.
void LoadReadOnly(const std::filesystem::path& file, Entries& entries) {
  std::string uri = "file:";
  for (char ch : file.string()) {
    if (ch == '%' || ch == '?' || ch == '#') {
      constexpr char kHex[] = "0123456789abcdef";
      uri += {'%', kHex[static_cast<unsigned char>(ch) >> 4], kHex[ch & 0xF]};
    } else {
      uri += ch;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  bool loaded =
      sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                      nullptr) == SQLITE_OK &&
      QueryInt(db, "PRAGMA application_id") == kApplicationId && LoadValues(db, entries).why.empty();
  sqlite3_close(db);
  if (!loaded) entries.clear();
}

// The files SQLite keeps beside a database while it is in use.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

bool Taken(const std::filesystem::path& name) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (std::filesystem::exists(std::filesystem::symlink_status(name.string() + suffix, error))) return true;
  }
  return false;
}

// Renames a damaged store, and the files beside it that belong to it, to the first free
// "<name>.damaged-N<extension>" in its folder. Returns the new name; empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  constexpr int kMaxKept = 1000;
  for (int n = 1; n <= kMaxKept; ++n) {
    std::filesystem::path aside = file.parent_path() / (file.stem().string() + ".damaged-" +
                                                        std::to_string(n) + file.extension().string());
    if (Taken(aside)) continue;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return {};
    for (const char* suffix : kCompanionSuffixes) {
      std::filesystem::path companion = file.string() + suffix;
      if (std::filesystem::exists(std::filesystem::symlink_status(companion, error))) {
        std::filesystem::rename(companion, aside.string() + suffix, error);
      }
    }
    return aside;
  }
  return {};
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
  Close();
  // Damaged values of a store opened afresh are worth a line each again.
  ResetRepeatedLog();
  Store& store = State();
  store.file = file;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  OpenFault fault{error ? error.message() : std::string()};
  // SQLite would open an empty name as a temporary database that vanishes on close.
  if (file.empty()) fault.why = "no file name";
  if (fault.why.empty()) fault = OpenFile(file, store);
  if (fault.damaged) {
    std::filesystem::path aside = MoveAside(file);
    if (!aside.empty()) {
      Log::Error("The saved game in " + file.string() + " could not be read (" + fault.why +
                 "); it is kept as " + aside.string() + " and a new game begins");
      fault = OpenFile(file, store);
    }
  }
  if (fault.why.empty()) {
    if (sqlite3_db_readonly(store.db, "main") != 1) return;
    fault.why = "the file is read-only";
    sqlite3_close(store.db);
    store.db = nullptr;
  }
  if (!file.empty()) LoadReadOnly(file, store.entries);
  Log::Error("PlayerPrefs: cannot open " + file.string() + ": " + fault.why +
             "; progress cannot be saved, the game plays on without saving");
}

void PlayerPrefs::Close() {
  Store& store = State();
  sqlite3_close(store.db);
  store = Store();
}

void PlayerPrefs::OpenInMemory() { Close(); }

std::filesystem::path PlayerPrefs::DefaultPath() {
  std::filesystem::path base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative data home is invalid and must be ignored.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    base = dataHome;
  } else if (home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  }
  return base / "riverworks" / "prefs.db";
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Fetch(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Fetch(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Fetch(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { PutString(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Entries& entries = State().entries;
  auto it = entries.find(key);
  if (it == entries.end() || !it->second.value) return;
  it->second.value.reset();
  MarkChanged(*it);
}

void PlayerPrefs::DeleteAll() {
  Store& store = State();
  store.entries.clear();
  store.changed.clear();
  store.deletedAll = true;
}

void PlayerPrefs::Save() {
  Store& store = State();
  if (store.db == nullptr || PendingChanges() == 0) return;
  // SQLite writes rows in key order much faster than in the hash order.
  std::sort(store.changed.begin(), store.changed.end(),
            [](const Entries::value_type* a, const Entries::value_type* b) { return a->first < b->first; });
  if (!WriteChanges(store)) return;
  for (Entries::value_type* entry : store.changed) {
    entry->second.changed = false;
    if (!entry->second.value) store.entries.erase(store.entries.find(entry->first));
  }
  store.changed.clear();
  store.deletedAll = false;
}

std::size_t PlayerPrefs::PendingChanges() {
  const Store& store = State();
  return store.changed.size() + (store.deletedAll ? 1 : 0);
}

}  // namespace engine
