#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessPlayer.h"
#include "app/SaveFolderLock.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/EventLog.h"
#include "game/GameRuntime.h"

#ifdef RW_WITH_SDL
#include "app/WindowPlayer.h"
#else
#include "app/WindowProgram.h"
#endif

#ifndef RW_DEFAULT_DATA_DIR
#define RW_DEFAULT_DATA_DIR "data"
#endif

int main(int argc, char** argv) {
  using namespace rw;
  std::string error;
  auto line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::fprintf(stderr, "riverworks: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  // A window needs the desktop front end and a display; --headless and scripts never open one.
  bool wantsWindow = line->hasWindowQuery || (!line->headless && line->scriptFile.empty());
#ifdef RW_WITH_SDL
  bool window = wantsWindow && app::WindowPlayer::Available();
#else
  if (wantsWindow) app::ExecWindowProgram(argv);
  bool window = false;
#endif
  if (line->hasWindowQuery) return window ? 0 : 1;
  if (!line->screenshotFile.empty() && !window) {
    std::fprintf(stderr, "riverworks: --screenshot needs the window: the desktop front end and a display\n");
    return 2;
  }
  if (line->frameTimes && !window) {
    std::fprintf(stderr, "riverworks: --frame-times needs the window: the desktop front end and a display\n");
    return 2;
  }

  // A script is read and checked whole before the game touches the save store.
  std::vector<app::ScriptCommand> script;
  if (!line->scriptFile.empty()) {
    auto commands = app::ReadScriptFile(line->scriptFile, error);
    if (!commands) {
      std::fprintf(stderr, "riverworks: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*commands);
  }

  GameRuntime::Options options;
  options.dataDir = line->dataDir.empty() ? std::filesystem::path(RW_DEFAULT_DATA_DIR) : line->dataDir;
  // The game's tables sit in refdata/; without them there is no world to play.
  std::error_code noData;
  if (!std::filesystem::is_directory(options.dataDir / "refdata", noData)) {
    std::fprintf(stderr, "riverworks: %s is not the game's data folder (it holds no refdata folder)\n",
                 options.dataDir.c_str());
    return 2;
  }

  engine::Log::SetConsoleLevel(line->logLevel);
  app::ApplyServiceOverrides(*line);
  options.storeFile = line->saveDir.empty() ? engine::PlayerPrefs::DefaultPath() : line->saveDir / "prefs.db";
  std::filesystem::path saveDir = options.storeFile.parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(saveDir, ignored);
  // Two programs on one store would overwrite each other's progress: the second one stops here.
  app::SaveFolderLock lock(saveDir);
  if (lock.inUse()) {
    std::fprintf(stderr, "riverworks: another riverworks is playing from %s; close it first\n",
                 saveDir.c_str());
    return app::kExitSaveFolderInUse;
  }
  // Every log line of this run, whatever reaches the console.
  engine::LogFile logFile(saveDir / "riverworks.log");
  if (!logFile.open())
    std::fprintf(stderr, "riverworks: %s; the log reaches the console only\n", logFile.error().c_str());
  // What the game reports to analytics goes, one JSON line per event, beside the save store.
  engine::EventLog::SetFile(saveDir / "events.jsonl");

#ifdef RW_WITH_SDL
  if (window) {
    GameRuntime runtime(options);
    return app::WindowPlayer(runtime).Run(*line);
  }
#endif
  app::HeadlessPlayer player(options);
  player.Boot();
  if (line->scriptFile.empty()) {
    player.Run(line->seconds.value_or(app::CommandLine::kDefaultSeconds));
  } else {
    player.Play(script);
  }
  player.PrintStatus();
  player.Quit();
  return 0;
}
