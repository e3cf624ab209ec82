/*
 * Runs the whole program with chosen command lines and checks its exit code, its two output
 * streams and the files it leaves behind. Runs go through a fixture that holds one save folder and
 * one script folder, so several runs in a test share their saves; only the data folder test passes
 * its folders itself. Exit code 0 is a finished run, 2 is refused input (arguments, script or data
 * folder) and 3 is a save folder already in use. Status lines and script answers arrive on
 * standard output, errors and console log lines on standard error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "harness/TempDataDir.h"

namespace rw::test {
namespace {

class HeadlessProgramTest : public ::testing::Test {
 protected:
  ProgramRun Run(std::vector<std::string> args) const {
    // The folders go behind the test's own arguments, so a test can pass a bad --save-dir and
    // still see it refused although a good one follows.
    args.insert(args.end(), {"--data", RW_TEST_DATA_DIR, "--save-dir", saves_.path().string()});
    return RunProgram(args);
  }
  // is_empty throws when the folder is gone, so true means the folder is there and holds nothing.
  bool SavesEmpty() const { return std::filesystem::is_empty(saves_.path()); }
  // Every file of the save folder with its contents.
  std::map<std::string, std::string> Saves() const {
    std::map<std::string, std::string> files;
    // The iterator gives entries in no fixed order and does not descend into subfolders. Keying by
    // name makes two snapshots comparable with ==.
    for (const auto& entry : std::filesystem::directory_iterator(saves_.path()))
      files[entry.path().filename().string()] = ReadWholeFile(entry.path());
    return files;
  }
  // Each call overwrites the same play.txt, so a returned path stands for the latest text: run a
  // script before writing the next one. Error messages quote this file name.
  std::string Script(const std::string& text) const {
    scripts_.Write("play.txt", text);
    return (scripts_.path() / "play.txt").string();
  }

  engine::test::TempDataDir saves_;
  // Kept apart from the saves, so that writing a script does not disturb SavesEmpty() or a Saves()
  // snapshot.
  engine::test::TempDataDir scripts_;
};

// regex_match has to cover the whole output, so an extra status line fails the test just as a
// wrong one does. The amounts are left open.
TEST_F(HeadlessProgramTest, SecondsZeroStartsTheGameAndPlaysNoFurther) {
  ProgramRun run = Run({"--headless", "--seconds", "0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The first frame started the game (world 1 is current) and the clock stood still after it.
  EXPECT_TRUE(std::regex_match(run.out, std::regex(R"(\[0 s\] world 1  gold \S+  income/s \S+\n)")))
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(saves_.path() / "prefs.db"));
}

TEST_F(HeadlessProgramTest, AHeadlessStartLoadsNoWindowingOrAudioLibrary) {
  // The dynamic loader names every library it loads.
  setenv("LD_DEBUG", "libs", 1);
  // The second list leaves out --headless: a time limit alone must also keep the window and sound
  // libraries away.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--seconds", "0"},
                                               std::vector<std::string>{"--seconds", "0"}}) {
    SCOPED_TRACE(args.front());
    ProgramRun run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Guards the searches below, which would all pass on an empty trace. The store's library is
    // one that every start loads.
    ASSERT_NE(run.err.find("libsqlite3"), std::string::npos) << "the loader said nothing";
    for (const char* library :
         {"libSDL2", "libX11", "libxcb", "libwayland", "libGL", "libasound", "libpulse"}) {
      EXPECT_EQ(run.err.find(library), std::string::npos) << library;
    }
  }
  // Later runs would inherit the variable, and the tests that compare run.err as a whole would
  // then find loader lines in it.
  unsetenv("LD_DEBUG");
}

// Help goes to standard output, unlike the usage text of a refused command line, and it ends
// before a session creates its files.
TEST_F(HeadlessProgramTest, HelpNamesTheDefaultAndSucceeds) {
  ProgramRun run = Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("600"), std::string::npos) << run.out;
  EXPECT_TRUE(SavesEmpty());
}

TEST_F(HeadlessProgramTest, ABadCommandLineIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // NaN and Infinity are words that number parsers often accept, so they need their own refusal.
  // 1e15 is an ordinary finite double, which shows that the seconds have an upper limit as well as
  // a lower one.
  const Case cases[] = {
      {{"--headless", "--sceonds", "5"}, "unknown argument \"--sceonds\""},
      {{"--headless", "--seconds", "5m"}, "--seconds takes a number of seconds, not \"5m\""},
      {{"--headless", "--log-level", "debug"}, "--log-level takes info, warning or error, not \"debug\""},
      {{"--headless", "--seconds", "NaN"}, "--seconds takes a number of seconds, not \"NaN\""},
      {{"--headless", "--seconds", "Infinity"}, "--seconds takes a number of seconds, not \"Infinity\""},
      {{"--headless", "--seconds", "-5"}, "--seconds takes a number of seconds, not \"-5\""},
      {{"--headless", "--seconds", "1e300"}, "--seconds takes a number of seconds, not \"1e300\""},
      {{"--headless", "--seconds", "1e15"}, "--seconds takes a number of seconds, not \"1e15\""},
      {{"--headless", "--save-dir", ""}, "--save-dir needs a name, not an empty text"},
      {{"--headless", "--consent", "yes"}, "--consent takes required, not-required or never, not \"yes\""},
      {{"--headless", "--age", "12"}, "--age takes adult, minor, unknown or never, not \"12\""},
  };
  for (const Case& c : cases) {
    ProgramRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.error;
    EXPECT_NE(run.err.find("riverworks: " + c.error), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
  // One check after the loop is enough, since a file written by any of the cases would still be
  // there.
  EXPECT_TRUE(SavesEmpty());
}

TEST_F(HeadlessProgramTest, LogsEveryLineBesideTheStoreAndTheChosenOnesOnTheConsole) {
  const std::string tableLine = "[info] LoadTable:<world> end !!! cnt:7";
  ProgramRun quiet = Run({"--headless", "--seconds", "0"});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  // Without --log-level the console leaves info lines out, while the log file below still receives
  // them.
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
  // Must be read before the second run, which moves this log to riverworks.log.1 and begins a new
  // one.
  std::string firstLog = ReadWholeFile(saves_.path() / "riverworks.log");
  EXPECT_NE(firstLog.find(tableLine), std::string::npos) << firstLog;
  // Every line carries the time it was written.
  std::istringstream lines(firstLog);
  for (std::string text; std::getline(lines, text);) {
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[(info|warning|error|exception)\] )")))
        << text;
  }

  ProgramRun chatty = Run({"--headless", "--seconds", "0", "--log-level", "info"});
  ASSERT_EQ(chatty.exitCode, 0) << chatty.err;
  EXPECT_NE(chatty.err.find(tableLine), std::string::npos) << chatty.err;
  // The first run's log is kept beside the second's.
  EXPECT_EQ(ReadWholeFile(saves_.path() / "riverworks.log.1"), firstLog);
  EXPECT_NE(ReadWholeFile(saves_.path() / "riverworks.log"), firstLog);
}

TEST_F(HeadlessProgramTest, PlaysAScriptUpToItsQuit) {
  // The quit comes before "run 600", so none of those seconds may be played. The back reference \1
  // wants the closing line to repeat the minute's line character for character, clock included, so
  // neither the pause nor the tap may advance the game past 60 s.
  ProgramRun run = Run({"--script", Script("run 60\npause 5\ntap MainWindow/nowhere\nquit\nrun 600\n")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The minute's status line, the tap's answer, and the closing status line after no further frame.
  EXPECT_TRUE(std::regex_match(run.out, std::regex(R"((\[60 s\] world 1  gold \S+  income/s \S+\n))"
                                                   R"(tap MainWindow/nowhere: nothing is there\n)"
                                                   R"(\1)")))
      << run.out;
}

TEST_F(HeadlessProgramTest, TheChosenPlatformAnswersReachTheSDKStartUp) {
  // A required consent form waits for the tap, then the minor's answer restricts the ads.
  ProgramRun run = Run({"--consent", "required", "--age", "minor", "--script",
                        Script("run 5\ntap ConsentForm/BG/btnDecline\nrun 5\nquit\n")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string log = ReadWholeFile(saves_.path() / "riverworks.log");
  EXPECT_NE(log.find("[UMP_ATT] consent_update_succeeded status=Required"), std::string::npos);
  EXPECT_NE(log.find("[UMP_ATT] consent_form_completed status=Obtained"), std::string::npos);
  EXPECT_NE(log.find("  - 需要限制: True"), std::string::npos);
  EXPECT_NE(log.find("=== SDK初始化完成 ==="), std::string::npos);
  // This text belongs to the watchdog's forced start. Its absence shows that the answers led to
  // the start-up, not the timeout.
  EXPECT_EQ(log.find("执行强制初始化"), std::string::npos);
}

TEST_F(HeadlessProgramTest, WithNoConsentAnswerTheWatchdogStartsTheSDK) {
  // 61 seconds is one more than the 60 the watchdog waits.
  ProgramRun never = Run({"--headless", "--seconds", "61", "--consent", "never"});
  ASSERT_EQ(never.exitCode, 0) << never.err;
  std::string log = ReadWholeFile(saves_.path() / "riverworks.log");
  EXPECT_NE(log.find("等待回调超时(60秒)，执行强制初始化"), std::string::npos);
  EXPECT_NE(log.find("=== SDK初始化完成 ==="), std::string::npos);
}

TEST_F(HeadlessProgramTest, ARejectedScriptLeavesTheSaveStoreAsItWas) {
  // An accepted run comes first, so that there is a real store and log to compare with afterwards.
  ASSERT_EQ(Run({"--headless", "--seconds", "0"}).exitCode, 0);
  std::map<std::string, std::string> before = Saves();
  ASSERT_TRUE(before.count("prefs.db"));

  // Only the third line is wrong: drag has four numbers and lacks its SECONDS. The empty output
  // shows that the script is checked to its end before the 30 seconds of its first line are
  // played.
  ProgramRun bad = Run({"--script", Script("run 30\ntap MainWindow/BG\ndrag 1 2 3 4\n")});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("play.txt, script line 3: \"drag 1 2 3 4\" should read drag X1 Y1 X2 Y2 SECONDS"),
            std::string::npos)
      << bad.err;
  EXPECT_EQ(bad.out, "");

  ProgramRun missing = Run({"--script", (scripts_.path() / "missing.txt").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read " + (scripts_.path() / "missing.txt").string()), std::string::npos)
      << missing.err;

  // The snapshot holds each file with its contents, so even a fresh log from a refused run would
  // show up here.
  EXPECT_EQ(Saves(), before);
}

TEST_F(HeadlessProgramTest, ADataFolderThatIsNotThereOrHoldsNoTablesIsOneMessageAndExitCodeTwo) {
  scripts_.Write("not-data/readme.txt", "no tables here");
  // The three ways to be wrong: a path that does not exist, a path to a file, and a folder without
  // refdata.
  for (const std::filesystem::path& data :
       {scripts_.path() / "missing", scripts_.path() / "not-data" / "readme.txt",
        scripts_.path() / "not-data"}) {
    SCOPED_TRACE(data);
    // Calls RunProgram directly because Run() would add the good data folder as well.
    ProgramRun run = RunProgram(
        {"--headless", "--seconds", "1", "--data", data.string(), "--save-dir", saves_.path().string()});
    EXPECT_EQ(run.exitCode, 2);
    // Compared whole, so a usage text or a second message would fail the test.
    EXPECT_EQ(run.err, "riverworks: " + data.string() +
                           " is not the game's data folder (it holds no refdata folder)\n");
  }
  EXPECT_TRUE(SavesEmpty());
}

TEST_F(HeadlessProgramTest, ScriptValuesThatMakeNoSenseAreRefusedByLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"run 1\nrun -5\n", "script line 2: \"run -5\" should read run SECONDS"},
      {"run NaN\n", "script line 1: \"run NaN\" should read run SECONDS"},
      {"run 1e300\n", "script line 1: \"run 1e300\" should read run SECONDS"},
      {"run 1\n\npause -100\n", "script line 3: \"pause -100\" should read pause SECONDS"},
  };
  for (const Case& c : cases) {
    ProgramRun run = Run({"--script", Script(c.script)});
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
  // A folder may open like a file and fail only when it is read, and it must still be reported as
  // unreadable.
  ProgramRun folder = Run({"--script", scripts_.path().string()});
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find("cannot read " + scripts_.path().string()), std::string::npos) << folder.err;
  EXPECT_TRUE(SavesEmpty());

  // The three bytes are the UTF-8 byte order mark. The last hex escape ends at the "r" of run; a
  // command starting with a letter from a to f, such as drag, would be swallowed into it.
  ProgramRun marked = Run({"--script", Script("\xEF\xBB\xBFrun 2\nquit\n")});
  EXPECT_EQ(marked.exitCode, 0) << "a byte order mark is no command: " << marked.err;
}

TEST_F(HeadlessProgramTest, ASecondProgramOnASaveFolderInUseRefusesToStart) {
  // This run also creates riverworks.lock, which the open below needs because it does not pass
  // O_CREAT.
  ASSERT_EQ(Run({"--headless", "--seconds", "1"}).exitCode, 0);
  const std::map<std::string, std::string> before = Saves();
  {
    // The lock the first program would hold.
    int fd = ::open((saves_.path() / "riverworks.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a lock that is already taken fail at once instead of hanging the test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ProgramRun run = Run({"--headless", "--seconds", "60"});
    ::close(fd);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "riverworks: another riverworks is playing from " + saves_.path().string() +
                           "; close it first\n");
    EXPECT_EQ(Saves(), before);
  }
  // The lock file stays in the folder after a run. Only a lock held on it blocks a start, not its
  // presence.
  EXPECT_EQ(Run({"--headless", "--seconds", "1"}).exitCode, 0) << "the lock goes with its holder";
}

}  // namespace
}  // namespace rw::test
