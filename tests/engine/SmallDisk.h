// A disk of a chosen size for SQLite: files grow through it until their sizes add up to its capacity,
// then a write that would grow one more fails as on a full disk. Overwriting and shrinking always work.
// Mounted read-only, it opens every file for reading only, as a read-only file or folder would.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace engine::test {

// Wraps SQLite's default file system. Open puts a File in front of each real file, Write and
// Truncate keep the sizes up to date, and the other file calls are passed on, apart from memory
// mapping. The disk must outlive the connections opened through it, because their files point at
// its method table. One disk can exist at a time, and nothing here locks, so it belongs to one
// thread.
class SmallDisk {
 public:
  // Becomes SQLite's default file system until destroyed; no limit until SetCapacity.
  SmallDisk() {
    // Looked up before registering, as afterwards the default would be this disk itself.
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the real entry points for the calls not replaced below, such as xAccess and
    // xFullPathname.
    vfs_ = *real_;
    vfs_.zName = "small-disk";
    // SQLite allocates this many bytes per open file: our File first, then the room the real file
    // system asks for.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    s_disk = this;
    // The 1 makes it the default, so code that opens a database without naming a file system comes
    // through here.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SmallDisk() {
    sqlite3_vfs_unregister(&vfs_);
    s_disk = nullptr;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  void SetCapacity(sqlite3_int64 bytes) { capacity_ = bytes; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  sqlite3_int64 Used() const {
    sqlite3_int64 used = 0;
    for (const auto& [name, size] : sizes_) used += size;
    return used;
  }

 private:
  struct File {
    // Must stay the first member: SQLite knows the file by a pointer to its base, and Of casts
    // that pointer back to File.
    sqlite3_file base;
    sqlite3_file* real;
    // A pointer, because File lives in raw memory from SQLite where no constructor runs. Open
    // allocates the string and Close deletes it.
    std::string* name;
  };

  static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    SmallDisk& disk = *static_cast<SmallDisk*>(vfs->pAppData);
    File* wrapper = Of(file);
    // The real file's storage begins right behind the wrapper, in the extra bytes szOsFile asked
    // for.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->name = nullptr;
    // Null methods tell SQLite that there is nothing to close if the open fails.
    wrapper->base.pMethods = nullptr;
    if (disk.readOnly_)
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = disk.real_->xOpen(disk.real_, name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK || wrapper->real->pMethods == nullptr) return rc;
    // A version of 0 means the table is not built yet. It is filled from the first file opened and
    // shared by later ones.
    if (disk.methods_.iVersion == 0) disk.methods_ = Forwarding(*wrapper->real->pMethods);
    wrapper->name = new std::string(name != nullptr ? name : "");
    // A file that already holds data counts with its present size, not from zero.
    sqlite3_int64 size = 0;
    wrapper->real->pMethods->xFileSize(wrapper->real, &size);
    disk.sizes_[*wrapper->name] = size;
    // Set last, so SQLite sends calls to the wrapper only once its name and size are in place.
    wrapper->base.pMethods = &disk.methods_;
    return SQLITE_OK;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    SmallDisk& disk = *static_cast<SmallDisk*>(vfs->pAppData);
    disk.sizes_.erase(name);
    return disk.real_->xDelete(disk.real_, name, syncDir);
  }

  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_int64& size = s_disk->sizes_[*Of(file)->name];
    // For a file of 4096 bytes, writing 4096 at offset 4096 grows it to 8192, while the same write
    // at offset 0 leaves it at 4096.
    sqlite3_int64 grown = std::max(size, offset + amount);
    // The sum is what the disk would hold after the write. With a capacity of 10000 and two files
    // of 4096, growing one to 8192 would make 12288, so the write is refused before a byte reaches
    // the real file.
    if (s_disk->Used() - size + grown > s_disk->capacity_) return SQLITE_FULL;
    int rc = Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
    if (rc == SQLITE_OK) size = grown;
    return rc;
  }

  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    int rc = Real(file)->pMethods->xTruncate(Real(file), size);
    if (rc == SQLITE_OK) s_disk->sizes_[*Of(file)->name] = size;
    return rc;
  }

  // The entry in sizes_ stays, since a closed file still takes up its space. Delete is what
  // removes it.
  static int Close(sqlite3_file* file) {
    int rc = Real(file)->pMethods->xClose(Real(file));
    delete Of(file)->name;
    return rc;
  }

  // SQLite's own methods for every call but the ones that change a file's size.
  static sqlite3_io_methods Forwarding(const sqlite3_io_methods& real) {
    sqlite3_io_methods m = real;
    // Version 3 ends with xFetch and xUnfetch, the last methods replaced here. A higher version
    // would let SQLite call real methods with a wrapper they do not understand.
    m.iVersion = std::min(real.iVersion, 3);
    m.xClose = &Close;
    m.xWrite = &Write;
    m.xTruncate = &Truncate;
    // Each forwarder looks up the real file's own method table, so files of different kinds can
    // share this one.
    m.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xRead(Real(f), d, n, o);
    };
    m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    // The shared memory calls serve write-ahead logging. SQLite makes them from version 2 on, so
    // an older real table never gets here.
    m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
      return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    };
    // No memory-mapped reads: every page goes through xRead.
    m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
      *out = nullptr;
      return SQLITE_OK;
    };
    m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    return m;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  // Size in bytes by file name, kept after the file is closed.
  std::map<std::string, sqlite3_int64> sizes_;
  sqlite3_int64 capacity_ = std::numeric_limits<sqlite3_int64>::max() / 2;
  bool readOnly_ = false;
  // File methods are handed the file but not the file system, so Write and Truncate find their
  // disk through this pointer.
  static inline SmallDisk* s_disk = nullptr;
};

}  // namespace engine::test
