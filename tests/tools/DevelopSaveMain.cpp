// Writes a save store holding a developed world, to play, time or photograph in the window:
// `riverworks-develop start|lock DIR`, then `riverworks --save-dir DIR`.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "start" && kind != "lock") {
    std::fputs(
        "usage: riverworks-develop start|lock DIR\n"
        "  start  the start world, developed in every way the game offers\n"
        "  lock   the lock world, developed as well, with every boat kind, tow boat, scanner and\n"
        "         service station\n"
        "writes DIR/prefs.db, the save store that riverworks --save-dir DIR plays\n",
        stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  const std::filesystem::path store = folder / "prefs.db";
  if (failed || std::filesystem::exists(store)) {
    std::fprintf(stderr, "riverworks-develop: %s already holds a save store or cannot be made\n",
                 folder.c_str());
    return 2;
  }
  // The game's clock starts now, so that the window plays on from the developed world as it was
  // left instead of paying days of absence first.
  rw::test::GameHarness::Options options;
  options.startUtcSeconds = static_cast<int64_t>(std::time(nullptr));
  std::filesystem::path written;
  {
    rw::test::GameHarness game(options);
    const std::string failure =
        kind == "lock" ? rw::test::DevelopLockWorld(game) : rw::test::DevelopStartWorld(game);
    if (!failure.empty()) {
      std::fprintf(stderr, "riverworks-develop: %s\n", failure.c_str());
      return 1;
    }
    game.Quit();
    std::filesystem::copy_file(game.storeFile(), store, failed);
  }
  if (failed) {
    std::fprintf(stderr, "riverworks-develop: cannot write %s: %s\n", store.c_str(),
                 failed.message().c_str());
    return 1;
  }
  return 0;
}
