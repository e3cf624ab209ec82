/*
 * Checks PlayerPrefs, a process-wide key-value store backed by a SQLite file, by changing it
 * through static calls, saving, and reading what a fresh open finds. The fixture opens a store in
 * a temporary folder before the test body and closes it afterwards; Reopen drops the state in
 * memory, so later reads show what reached the file. RawConnection, ReadBytes and WriteBytes go
 * past the store to set up locks, odd rows and damage, or to compare bytes. Tests that limit the
 * disk or fork a child close the store first and open it again under the new conditions.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SmallDisk.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing two reads does not by itself
// show that the file exists.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the caller goes on. Missing folders are not created.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A second connection to the store file, to look at or change it behind the store's back.
class RawConnection {
 public:
  explicit RawConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  // Closing also ends a transaction left open and frees its locks. In WAL mode the last connection
  // to close folds the log into the file, so how long a RawConnection lives matters to the tests.
  ~RawConnection() { sqlite3_close(db_); }
  // The handle has one owner; a copy would close it a second time.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Gives success alone and drops SQLite's error text, so callers wrap it in ASSERT_TRUE where the
  // rest of the test depends on the statement.
  bool Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
};

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.path();
    // A folder that does not exist yet: Open must create it.
    file_ = dir_ / "data" / "prefs.db";
    PlayerPrefs::Open(file_);
  }

  // Runs also after tests that have closed the store themselves, so Close has to accept a store
  // that is already closed.
  void TearDown() override { PlayerPrefs::Close(); }

  // Changes not yet saved are lost here; call Save first when they should be found afterwards.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(file_);
  }

  // Members are destroyed after TearDown, so the store is closed before the folder object goes.
  engine::test::TempDataDir temp_;
  fs::path dir_;
  fs::path file_;
};

TEST_F(PlayerPrefsTest, EveryKindRoundTripsExactlyThroughSaveAndReopen) {
  const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Values that a conversion through text or a comparison as numbers would blur: a negative zero,
  // the smallest denormal, infinity and NaN.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1e-45f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  // The explicit length of 10 keeps the nul and the six letters after it; without it the string
  // would end at "nul".
  const std::vector<std::string> strings = {"", "plain", "中文 and ümlauts", std::string("nul\0inside", 10),
                                            std::string(100000, 'x')};
  for (std::size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("int_" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i)
    PlayerPrefs::SetFloat("float_" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < strings.size(); ++i)
    PlayerPrefs::SetString("str_" + std::to_string(i), strings[i]);
  // Two keys that differ in case alone must stay two entries.
  PlayerPrefs::SetInt("Key With Space", 7);
  PlayerPrefs::SetInt("key with space", 8);

  // Set up before Save so that a complaint from either the save or the reopen is caught.
  CapturingLogSink log;
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
  Reopen();

  EXPECT_TRUE(log.Records().empty());
  for (std::size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(PlayerPrefs::GetInt("int_" + std::to_string(i), 42), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compared as bits because NaN is unequal to itself and -0.0f equals 0.0f. The default of 42
    // is none of the stored values, so a lost key shows as a mismatch.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("float_" + std::to_string(i), 42.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(PlayerPrefs::GetString("str_" + std::to_string(i), "default"), strings[i]);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Key With Space"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("key with space"), 8);
}

TEST_F(PlayerPrefsTest, GetOfAnotherKindGivesTheDefaultAndSetReplacesTheKind) {
  struct Case {
    const char* name;
    void (*set)();
    // A plain function pointer is enough: the lambdas capture nothing and reach the store through
    // its static calls.
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
  };
  const Case cases[] = {
      {"int", [] { PlayerPrefs::SetInt("k", 5); }, 5, std::nullopt, std::nullopt},
      {"float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, std::nullopt, 2.5f, std::nullopt},
      {"string", [] { PlayerPrefs::SetString("k", "5"); }, std::nullopt, std::nullopt, "5"},
  };
  // Each kind is set over the previous one, then checked before and after a save.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    // The first pass reads the value from memory, the second from the file, and both must give the
    // same answers.
    for (bool saved : {false, true}) {
      if (saved) {
        PlayerPrefs::Save();
        Reopen();
      }
      EXPECT_TRUE(PlayerPrefs::HasKey("k"));
      // An empty optional means the caller's default is expected. After SetFloat("k", 2.5f),
      // GetInt("k", -3) gives -3 and not a converted 2; likewise the string "5" is not read as the
      // number 5.
      EXPECT_EQ(PlayerPrefs::GetInt("k", -3), c.asInt.value_or(-3));
      EXPECT_EQ(PlayerPrefs::GetFloat("k", -3.5f), c.asFloat.value_or(-3.5f));
      EXPECT_EQ(PlayerPrefs::GetString("k", "default"), c.asString.value_or("default"));
    }
  }
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllSurviveASave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("b", 2.0f);
  PlayerPrefs::SetString("c", "3");
  PlayerPrefs::Save();

  PlayerPrefs::DeleteKey("b");
  // Deleting a key that was never set must neither fail nor disturb the save that follows.
  PlayerPrefs::DeleteKey("never-set");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();
  Reopen();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetString("c"), "3");

  // Keys set after a DeleteAll are kept; a key deleted after it stays deleted.
  PlayerPrefs::DeleteAll();
  // The order counts: the wipe comes first, then d and e are set, then e is deleted, so d is the
  // one key left after the save.
  PlayerPrefs::SetInt("d", 4);
  PlayerPrefs::SetInt("e", 5);
  PlayerPrefs::DeleteKey("e");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_FALSE(PlayerPrefs::HasKey("e"));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

TEST_F(PlayerPrefsTest, ChangesNotSavedAreLostWhenTheStoreIsReopened) {
  for (bool closeFirst : {true, false}) {
    SCOPED_TRACE(closeFirst ? "Close then Open" : "Open over the open store");
    // Clears what the previous pass left, so both ways of reopening start from the same two saved
    // keys.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::SetInt("deleted", 2);
    PlayerPrefs::Save();

    PlayerPrefs::SetInt("saved", 10);
    PlayerPrefs::SetInt("new", 11);
    PlayerPrefs::DeleteKey("deleted");
    if (closeFirst) {
      PlayerPrefs::Close();
      // A closed store answers as if it held nothing, even for a key that is in the file.
      EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
    }
    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("deleted"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);

    // A wipe that was not saved is dropped by Open as well, so the saved value of 1 comes back.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
  }
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyTheChangedKeys) {
  PlayerPrefs::SetInt("changed", 1);
  PlayerPrefs::SetInt("untouched", 1);
  PlayerPrefs::SetInt("same", 1);
  PlayerPrefs::SetFloat("zero", 0.0f);
  PlayerPrefs::Save();

  // Another writer changes the rows of keys the store holds; the store does not know.
  RawConnection outside(file_);
  // The value 99 marks the rows: after the reopen it is still there exactly where Save wrote
  // nothing.
  ASSERT_TRUE(outside.Exec("UPDATE prefs SET value = 99 WHERE key IN ('changed', 'untouched', 'same')"));

  PlayerPrefs::SetInt("changed", 2);
  PlayerPrefs::SetInt("same", 1);        // the value it already holds: not a change
  PlayerPrefs::SetFloat("zero", -0.0f);  // equal as a number, but a different value
  // The two are "changed" and "zero". Setting "same" to 1 again matches the value in memory,
  // although the file now says 99.
  EXPECT_EQ(PlayerPrefs::PendingChanges(), 2u);
  PlayerPrefs::Save();
  Reopen();

  EXPECT_EQ(PlayerPrefs::GetInt("changed"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("untouched"), 99);
  // Had setting an equal value counted as a change, Save would have put 1 back over the 99.
  EXPECT_EQ(PlayerPrefs::GetInt("same"), 99);
  // The default is positive, so a lost key fails here just as a stored 0.0f would.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("zero", 1.0f)));
}

TEST_F(PlayerPrefsTest, RowsThatDoNotFitTheirKindAreSkippedWithAWarning) {
  PlayerPrefs::SetInt("good", 1);
  PlayerPrefs::Save();
  {
    RawConnection outside(file_);
    // The columns are key, kind and value: kind 0 is an int, 1 a float held as its integer bit
    // pattern, 2 a string. 1099511627776 is 2 to the power 40, beyond a 32-bit int, and -1 is not
    // an unsigned 32-bit pattern.
    ASSERT_TRUE(
        outside.Exec("INSERT INTO prefs VALUES('text as int', 0, 'x'), ('too big for int', 0, 1099511627776),"
                     " ('negative float bits', 1, -1), ('real as float', 1, 0.5), ('int as string', 2, 5), "
                     "('no kind', 7, 1)"));
  }
  CapturingLogSink log;
  // The store reads the rows when it opens, so the inserted ones are met, and warned about, here.
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
  for (const char* key : {"text as int", "too big for int", "negative float bits", "real as float",
                          "int as string", "no kind"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The warning has to name the key in quotes, so that a player's log tells which entry was
    // skipped.
    EXPECT_TRUE(log.Contains(LogType::Warning, std::string("\"") + key + "\"")) << key;
  }
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesForTheNextSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetInt("b", 3);
  // Overrides the two sets before it: neither a = 2 nor b = 3 may reach the file any more.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("c", 4);

  {
    // Another writer holds the write lock, so the save cannot happen now.
    RawConnection outside(file_);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
    // and the save below would succeed.
    ASSERT_TRUE(outside.Exec("BEGIN IMMEDIATE"));
    CapturingLogSink log;
    PlayerPrefs::Save();
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayerPrefs: cannot save"));
    // The sets made before DeleteAll no longer count, and the failed save has taken nothing off
    // the list.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 2u);
    ASSERT_TRUE(outside.Exec("ROLLBACK"));
  }
  // Nothing is set again in between: the changes kept from the failed save are what gets written.
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 4);
}

TEST_F(PlayerPrefsTest, AStoreInMemoryNeverTouchesTheFile) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();

  PlayerPrefs::OpenInMemory();
  // Read after the switch, because closing the file's store may itself still move log pages into
  // the file.
  std::string before = ReadBytes(file_);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
  // The set, the wipe and the save above all went to the store in memory, so the file keeps its
  // bytes and the a = 1 inside it.
  EXPECT_EQ(ReadBytes(file_), before);

  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

// A store file damaged from outside is kept aside byte for byte under a new name, and a new store that
// saves begins in its place.
TEST_F(PlayerPrefsTest, ADamagedStoreIsKeptAsideAndANewStoreBegins) {
  // 400 values of 100 bytes make at least 40000 bytes, so the file spans many pages and cutting it
  // in half loses real data.
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key " + std::to_string(i), std::string(100, 'x'));
  PlayerPrefs::Save();
  // Closed before the bytes are taken, so the copy holds the saved rows and not a file whose
  // newest pages are still in a log.
  PlayerPrefs::Close();
  const std::string good = ReadBytes(file_);
  ASSERT_GT(good.size(), 16384u);

  // A fixed seed gives the same noise on each run.
  std::mt19937 random(7);
  std::string noise(8192, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  std::string flipped = good;
  // Byte 3 is the 'i', 0x69; flipping bit 0x10 gives 0x79, so the header reads "SQLyte format 3".
  flipped[3] ^= 0x10;  // in "SQLite format 3"

  struct Case {
    const char* name;
    std::function<void()> damage;
    bool keptAsFile;  // false: a folder or a link is kept
  };
  const Case cases[] = {
      {"truncated", [&] { WriteBytes(file_, good.substr(0, good.size() / 2)); }, true},
      {"zeroed", [&] { WriteBytes(file_, std::string(good.size(), '\0')); }, true},
      {"bit-flipped header", [&] { WriteBytes(file_, flipped); }, true},
      {"random bytes", [&] { WriteBytes(file_, noise); }, true},
      {"table dropped",
       [&] {
         WriteBytes(file_, good);
         // The temporary connection closes at the end of this statement, before the store is
         // opened on the file.
         ASSERT_TRUE(RawConnection(file_).Exec("DROP TABLE prefs"));
       },
       true},
      {"another program's database",
       [&] {
         WriteBytes(file_, good);
         // The file stays a valid database with its prefs table; the changed application id alone
         // must make the store treat it as not its own.
         ASSERT_TRUE(RawConnection(file_).Exec("PRAGMA application_id=7"));
       },
       true},
      {"a folder in its place", [&] { fs::create_directory(file_); }, false},
      {"a link to nothing", [&] { fs::create_symlink(dir_ / "gone.db", file_); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file_);
    // Also removes logs and the store kept aside by the previous case, so the next one is again
    // numbered 1.
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) fs::remove_all(entry.path());
    c.damage();
    const std::string damaged = c.keptAsFile ? ReadBytes(file_) : std::string();

    CapturingLogSink log;
    PlayerPrefs::Open(file_);
    const fs::path aside = file_.parent_path() / "prefs.damaged-1.db";
    EXPECT_TRUE(log.Contains(LogType::Error, "The saved game in " + file_.string() + " could not be read"));
    EXPECT_TRUE(log.Contains(LogType::Error, "it is kept as " + aside.string() + " and a new game begins"));
    // With a single record, the two texts checked above must stand in the same message, and
    // opening the new store must add no other.
    EXPECT_EQ(log.Records().size(), 1u);
    if (c.keptAsFile) {
      EXPECT_EQ(ReadBytes(aside), damaged);
    } else {
      // symlink_status looks at the link itself; a plain exists would follow it to the missing
      // target and say false.
      EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
    }
    // "key 1" was in the good file, so this shows that nothing readable in the damaged one leaked
    // into the new store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key 1"));

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the new store saves";
    // The next case replaces the file, so no connection may still be open on it.
    PlayerPrefs::Close();
  }
}

TEST_F(PlayerPrefsTest, AKeptStoreIsNeverOverwritten) {
  PlayerPrefs::Close();
  const fs::path folder = file_.parent_path();
  WriteBytes(folder / "prefs.damaged-1.db", "first");
  // Number 2 is taken by a log alone. SQLite pairs a database with the "-wal" file beside it, so a
  // store moved to that name would meet a foreign log; 3 is the first free number.
  WriteBytes(folder / "prefs.damaged-2.db-wal", "a log of the second");
  WriteBytes(file_, "third");
  PlayerPrefs::Open(file_);
  EXPECT_EQ(ReadBytes(folder / "prefs.damaged-1.db"), "first");
  EXPECT_EQ(ReadBytes(folder / "prefs.damaged-2.db-wal"), "a log of the second");
  EXPECT_EQ(ReadBytes(folder / "prefs.damaged-3.db"), "third");
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeCreatedRunsInMemoryAndSaysSoOnce) {
  // A regular file where a folder is needed: nothing can be created below it.
  WriteBytes(dir_ / "plain-file", "not a folder");
  for (const fs::path& file : {dir_ / "plain-file" / "prefs.db", fs::path()}) {
    SCOPED_TRACE(file);
    CapturingLogSink log;
    PlayerPrefs::Open(file);
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayerPrefs: cannot open " + file.string()));
    EXPECT_TRUE(log.Contains(LogType::Error, "progress cannot be saved"));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Opening reports once; the two saves, which cannot reach a disk, add no lines.
    EXPECT_EQ(log.Records().size(), 1u);
  }
  EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "not a folder");
}

TEST_F(PlayerPrefsTest, OnAFullDiskSavingIsSaidToFailOnceAndTheChangesWaitForRoom) {
  PlayerPrefs::Close();
  // The disk has to be there before the store opens and outlive it, hence the Close before this
  // line and the one at the end.
  test::SmallDisk disk;
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("gold", 0);
  PlayerPrefs::Save();
  // The capacity equals what is in use, so any write that needs more room fails.
  disk.SetCapacity(disk.Used());

  CapturingLogSink log;
  const std::string page(4096, 'p');
  for (int i = 0; i < 10; ++i) {
    PlayerPrefs::SetInt("gold", i);
    PlayerPrefs::SetString("page " + std::to_string(i), page);
    PlayerPrefs::Save();
  }
  EXPECT_EQ(log.Count("saving is failing"), 1);
  EXPECT_EQ(log.Records().size(), 1u);
  // Ten page keys plus gold, which counts once however often it is set. Its first set, to 0,
  // equals the saved value and is no change at all.
  EXPECT_EQ(PlayerPrefs::PendingChanges(), 11u);

  disk.SetCapacity(std::numeric_limits<sqlite3_int64>::max() / 2);
  // One save writes everything the ten failed ones left waiting and reports the recovery.
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
  EXPECT_TRUE(log.Contains(LogType::Warning, "works again"));
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 9);
  EXPECT_EQ(PlayerPrefs::GetString("page 9"), page);
  PlayerPrefs::Close();  // before the disk goes
}

TEST_F(PlayerPrefsTest, ANearlyFullDiskKeepsSavingBecauseTheLogIsFoldedIntoTheFile) {
  PlayerPrefs::Close();
  test::SmallDisk disk;
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("gold", 0);
  PlayerPrefs::Save();
  // Room for a few pages of log: without a checkpoint that cuts the log back, every save after the
  // first few would fail.
  disk.SetCapacity(disk.Used() + 4 * 4096);

  CapturingLogSink log;
  for (int i = 1; i <= 60; ++i) {
    PlayerPrefs::SetInt("gold", i);
    PlayerPrefs::Save();
  }
  // A last change after the loop, so the final save has something to write and must succeed
  // whatever the loop ended on.
  PlayerPrefs::SetInt("gold", 61);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
  // Saves may fail for a while in the loop, but equal counts mean that each failing spell ended in
  // a recovery.
  EXPECT_EQ(log.Count("saving is failing"), log.Count("works again")) << "each spell of failing said once";
  EXPECT_LE(log.Count("saving is failing"), 20);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 61);
  PlayerPrefs::Close();  // before the disk goes
}

TEST_F(PlayerPrefsTest, AReadOnlyStoreSaysOnceAtTheStartThatProgressCannotBeSaved) {
  PlayerPrefs::SetInt("gold", 5);
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  // Taken after Close, as the reference for the check at the end that nothing was written.
  const std::string before = ReadBytes(file_);
  test::SmallDisk disk;
  disk.SetReadOnly(true);
  // One store that exists and one that would have to be created; both get the same message.
  for (const fs::path& file : {file_, file_.parent_path() / "new.db"}) {
    SCOPED_TRACE(file);
    CapturingLogSink log;
    PlayerPrefs::Open(file);
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayerPrefs: cannot open " + file.string()));
    EXPECT_TRUE(log.Contains(LogType::Error, "progress cannot be saved"));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), file == file_ ? 5 : 0) << "the progress there is still shown";
    for (int i = 0; i < 3; ++i) {
      PlayerPrefs::SetInt("gold", 6 + i);
      PlayerPrefs::Save();
    }
    EXPECT_EQ(log.Records().size(), 1u) << "no line per flush";
    // The sets 6, 7 and 8 still work in memory although none of them can be saved.
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 8);
    PlayerPrefs::Close();
  }
  EXPECT_EQ(ReadBytes(file_), before);
  EXPECT_FALSE(fs::exists(file_.parent_path() / "new.db"));
}

TEST_F(PlayerPrefsTest, OpeningFoldsALeftOverLogIntoTheFile) {
  PlayerPrefs::Close();
  // Stays open to the end of the test: closing it as the last connection would fold and remove the
  // log before the store could.
  RawConnection other(file_);
  ASSERT_TRUE(other.Exec("PRAGMA journal_mode=WAL"));
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(other.Exec("INSERT OR REPLACE INTO prefs VALUES('gold', 0, " + std::to_string(i) + ")"));
  const fs::path wal = file_.string() + "-wal";
  ASSERT_GT(fs::file_size(wal), 0u);
  PlayerPrefs::Open(file_);
  // The log is cut to nothing but still exists, since file_size throws for a missing file.
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 19);
}

TEST(PlayerPrefsDefaultPathTest, FollowsTheUsersDataFolder) {
  struct Case {
    const char* dataHome;  // null: unset
    const char* home;
    fs::path expected;
  };
  // A data folder is used when it is an absolute path; "relative/data" is passed over in favour of
  // .local/share under HOME.
  const Case cases[] = {
      {"/xdg/data", "/home/player", "/xdg/data/riverworks/prefs.db"},
      {nullptr, "/home/player", "/home/player/.local/share/riverworks/prefs.db"},
      {"", "/home/player", "/home/player/.local/share/riverworks/prefs.db"},
      {"relative/data", "/home/player", "/home/player/.local/share/riverworks/prefs.db"},
  };
  const char* savedDataHome = getenv("XDG_DATA_HOME");
  const char* savedHome = getenv("HOME");
  // Copied because the pointers from getenv may no longer hold once setenv or unsetenv has run.
  std::optional<std::string> dataHome =
      savedDataHome ? std::optional<std::string>(savedDataHome) : std::nullopt;
  std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
  for (const Case& c : cases) {
    if (c.dataHome) {
      setenv("XDG_DATA_HOME", c.dataHome, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    setenv("HOME", c.home, 1);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
  }
  // Puts the environment back as it was, unset included, for the tests that run after this one in
  // the same process.
  dataHome ? setenv("XDG_DATA_HOME", dataHome->c_str(), 1) : unsetenv("XDG_DATA_HOME");
  home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

constexpr int kCrashKeys = 200;

std::string CrashKey(int i) { return "Bam_1_" + std::to_string(i) + "_FLOOR_LEVEL"; }

// Every key holds the generation of the save that wrote it, in the three kinds in turn. Every fifth
// generation starts from a DeleteAll, so a torn save would also show as missing keys.
void WriteGeneration(int generation) {
  // The wipe and the 201 sets after it belong to one save, so a reader may see the old generation
  // or the new one but never an empty store in between.
  if (generation % 5 == 0) PlayerPrefs::DeleteAll();
  for (int i = 0; i < kCrashKeys; ++i) {
    switch (i % 3) {
      case 0:
        PlayerPrefs::SetInt(CrashKey(i), generation);
        break;
      case 1:
        PlayerPrefs::SetFloat(CrashKey(i), static_cast<float>(generation));
        break;
      default:
        PlayerPrefs::SetString(CrashKey(i), std::to_string(generation));
    }
  }
  // Saved together with the other keys; it tells the parent which value they should all hold.
  PlayerPrefs::SetInt("generation", generation);
}

void ExpectGeneration(int generation) {
  int mismatches = 0;
  for (int i = 0; i < kCrashKeys; ++i) {
    bool same = false;
    // Generation 0 means no save was completed, as the child's first one is 1, so none of the keys
    // may exist.
    if (generation == 0) {
      same = !PlayerPrefs::HasKey(CrashKey(i));
    } else if (i % 3 == 0) {
      same = PlayerPrefs::GetInt(CrashKey(i), -1) == generation;
    } else if (i % 3 == 1) {
      same = PlayerPrefs::GetFloat(CrashKey(i), -1.0f) == static_cast<float>(generation);
    } else {
      same = PlayerPrefs::GetString(CrashKey(i)) == std::to_string(generation);
    }
    // Mismatches are counted and reported once, instead of up to 200 separate failures.
    if (!same) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0) << "keys not at generation " << generation;
}

// The child saves generation after generation until it is killed; it stops by itself should the
// parent fail to kill it.
[[noreturn]] void SaveGenerationsUntilKilled(const fs::path& file) {
  PlayerPrefs::Open(file);
  // Goes on from the last generation in the file, so the numbers rise across rounds and the parent
  // can tell when a save was lost.
  int generation = PlayerPrefs::GetInt("generation");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    WriteGeneration(++generation);
    PlayerPrefs::Save();
  }
  // Leaves without running the destructors and exit handlers the child inherited from the test
  // program.
  _exit(0);
}

TEST_F(PlayerPrefsTest, AProcessKilledWhileSavingLeavesTheLastCompletedSaveWhole) {
  constexpr int kRounds = 100;
  // A new seed on each run spreads the kill delays; the trace shows it when a round fails. The
  // exact moment of the kill still depends on scheduling.
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 15000);

  int lastGeneration = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The connection must not be shared with the child.
    PlayerPrefs::Close();
    pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child does not return from this call, so the lines below run in the parent alone.
    if (child == 0) SaveGenerationsUntilKilled(file_);

    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure the child is gone and its file locks are released before the store opens
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by itself or crashed would not have tested a kill in the middle of
    // saving.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    CapturingLogSink log;
    PlayerPrefs::Open(file_);
    // Recovery after a kill must be silent; a message here could mean the store was taken for
    // damaged and replaced.
    ASSERT_TRUE(log.Records().empty()) << log.Records().front().message;
    int generation = PlayerPrefs::GetInt("generation");
    // A completed save is never lost, so the generation never goes back.
    EXPECT_GE(generation, lastGeneration);
    ExpectGeneration(generation);
    lastGeneration = generation;
  }
  // The child got far enough to complete saves, so the rounds above checked something.
  EXPECT_GT(lastGeneration, 0);
}

}  // namespace
}  // namespace engine
