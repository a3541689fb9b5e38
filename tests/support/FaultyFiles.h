#pragma once

#include <signal.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace bombo::test {

// A file layer under SQLite that counts every operation that changes a file (a write, a cut, a
// sync, a removal) and, at the one chosen, kills the process there, or from the one chosen on
// fails every write as a full disk does. Installed as the default file layer of the process
// (tests fork a child for it). `Step` is also called by the store for its own file operations.
class FaultyFiles {
 public:
  static FaultyFiles& Get() {
    static FaultyFiles files;
    return files;
  }

  // From now on the process dies at operation `killAt` (0: never) and writes fail from
  // operation `fullFrom` on (0: never).
  void Install(long killAt, long fullFrom) {
    killAt_ = killAt;
    fullFrom_ = fullFrom;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "faulty";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    sqlite3_vfs_register(&vfs_, 1);
  }
  long steps() const { return steps_; }

  // One operation that changes a file: false when it fails for want of space.
  bool Step(bool needsSpace) {
    ++steps_;
    if (killAt_ && steps_ == killAt_) raise(SIGKILL);
    return !(needsSpace && fullFrom_ && steps_ >= fullFrom_);
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_io_methods methods;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto& self = Get();
    auto* file = reinterpret_cast<File*>(f);
    std::memset(&file->base, 0, sizeof file->base);
    const int rc = self.real_->xOpen(self.real_, name, file->real(), flags, out);
    if (rc != SQLITE_OK || !file->real()->pMethods) return rc;
    file->methods = *file->real()->pMethods;
    file->methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    file->methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xRead(Real(f), b, n, at);
    };
    file->methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
      if (!Get().Step(true)) return SQLITE_FULL;
      return Real(f)->pMethods->xWrite(Real(f), b, n, at);
    };
    file->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      Get().Step(false);
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    file->methods.xSync = [](sqlite3_file* f, int flags) {
      Get().Step(false);
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    file->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    file->methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    file->methods.xUnlock = [](sqlite3_file* f, int l) {
      return Real(f)->pMethods->xUnlock(Real(f), l);
    };
    file->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    file->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    file->methods.xSectorSize = [](sqlite3_file* f) {
      return Real(f)->pMethods->xSectorSize(Real(f));
    };
    file->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    file->methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                               void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    };
    file->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    file->methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    file->methods.xShmUnmap = [](sqlite3_file* f, int remove) {
      return Real(f)->pMethods->xShmUnmap(Real(f), remove);
    };
    file->methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return Real(f)->pMethods->xFetch(Real(f), at, n, out);
    };
    file->methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), at, p);
    };
    file->methods.iVersion = file->real()->pMethods->iVersion;
    file->base.pMethods = &file->methods;
    return rc;
  }
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    Get().Step(false);
    return Get().real_->xDelete(Get().real_, name, syncDir);
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  long steps_ = 0, killAt_ = 0, fullFrom_ = 0;
};

}  // namespace bombo::test
