/*
 * Takes a non-blocking lock on a file and releases it by closing the file.
 */
#include "app/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace rw::app {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& saveDir) {
  fd_ = ::open((saveDir / "riverworks.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Other failures, such as a missing folder, leave inUse_ false.
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) inUse_ = errno == EWOULDBLOCK;
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rw::app
