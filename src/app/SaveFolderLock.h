// The claim of one running program on its save folder, so that two never write one store.
#pragma once

#include <filesystem>
#include <string>

namespace rw::app {

// The exit code of a program whose save folder another one is playing from.
inline constexpr int kExitSaveFolderInUse = 3;

// Holds an exclusive lock on "riverworks.lock" in the save folder for as long as it lives. The system
// drops the lock when the process ends, however it ends, so a killed run never blocks the next one. A
// folder that takes no file (read-only) cannot be shared either, and the store says it cannot save.
class SaveFolderLock {
 public:
  explicit SaveFolderLock(const std::filesystem::path& saveDir);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  // Another program holds the lock.
  bool inUse() const { return inUse_; }

 private:
  int fd_ = -1;
  bool inUse_ = false;
};

}  // namespace rw::app
