// An SQLite file system over the default one that fails on demand, as a full disk, a failing disk, another
// program holding the save or a read-only file would. It is the default file system while it lives, so the
// store under test uses it unchanged; open a connection with the "unix" file system to look past it.
#pragma once

#include <sqlite3.h>

#include <cstring>

class FaultVfs {
public:
  enum class Fault {
    None,
    FullOnWrite,     // every write: the disk is full
    IoErrorOnWrite,  // every write: the disk fails
    IoErrorOnSync,   // every sync: the disk fails to make writes durable
    BusyOnLock,      // another program holds the write lock
    ReadOnlyFiles,   // files open read-only, as a file without write permission does
  };

  FaultVfs() {
    real_ = sqlite3_vfs_find("unix");
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "fault";
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultVfs::open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return real(v)->xDelete(real(v), name, sync); };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
      return real(v)->xAccess(real(v), name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
      return real(v)->xFullPathname(real(v), name, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return real(v)->xDlOpen(real(v), name); };
    vfs_.xDlError = [](sqlite3_vfs* v, int size, char* out) { real(v)->xDlError(real(v), size, out); };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* lib, const char* name) { return real(v)->xDlSym(real(v), lib, name); };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* lib) { real(v)->xDlClose(real(v), lib); };
    vfs_.xRandomness = [](sqlite3_vfs* v, int size, char* out) { return real(v)->xRandomness(real(v), size, out); };
    vfs_.xSleep = [](sqlite3_vfs* v, int micros) { return real(v)->xSleep(real(v), micros); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) { return real(v)->xCurrentTime(real(v), out); };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int size, char* out) { return real(v)->xGetLastError(real(v), size, out); };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
      return real(v)->xCurrentTimeInt64(real(v), out);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultVfs() { sqlite3_vfs_unregister(&vfs_); }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void set(Fault fault) { failFromWrite(fault, 1); }
  // A write fault that spares the first n - 1 writes (and truncations) from now, then hits every later one
  // until the fault is set again: a disk that fills or fails at one moment of play.
  void failFromWrite(Fault fault, int n) {
    fault_ = fault;
    firstFailing_ = n;
    writes_ = 0;
    hits_ = 0;
  }
  int writes() const { return writes_; }  // write points since the fault was set
  int hits() const { return hits_; }      // those it failed

private:
  // Our part of an open file; the default file system's part follows it in the same block.
  struct File {
    sqlite3_file base;
    FaultVfs* owner;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static sqlite3_vfs* real(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData)->real_; }
  static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* inner(sqlite3_file* f) { return file(f).real(); }
  static Fault fault(sqlite3_file* f) { return file(f).owner->fault_; }
  // Counts a write point; whether the write fault hits it. A full disk still lets a file shrink.
  static bool writeFails(sqlite3_file* f, bool truncation) {
    FaultVfs& self = *file(f).owner;
    const bool writeFault =
        self.fault_ == Fault::IoErrorOnWrite || (self.fault_ == Fault::FullOnWrite && !truncation);
    if (!writeFault) return false;
    if (++self.writes_ < self.firstFailing_) return false;
    ++self.hits_;
    return true;
  }

  static int open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    FaultVfs& self = *static_cast<FaultVfs*>(v->pAppData);
    File& ours = file(f);
    ours.base.pMethods = nullptr;
    ours.owner = &self;
    if (self.fault_ == Fault::ReadOnlyFiles && (flags & SQLITE_OPEN_MAIN_DB))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int innerFlags = 0;
    const int result = self.real_->xOpen(self.real_, name, ours.real(), flags, &innerFlags);
    if (outFlags) *outFlags = innerFlags;
    if (ours.real()->pMethods) ours.base.pMethods = &methods();
    return result;
  }

  static const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods table = [] {
      sqlite3_io_methods m;
      std::memset(&m, 0, sizeof m);
      m.iVersion = 3;
      m.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
      m.xRead = [](sqlite3_file* f, void* out, int size, sqlite3_int64 at) {
        return inner(f)->pMethods->xRead(inner(f), out, size, at);
      };
      m.xWrite = [](sqlite3_file* f, const void* data, int size, sqlite3_int64 at) {
        if (writeFails(f, false)) return fault(f) == Fault::FullOnWrite ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        return inner(f)->pMethods->xWrite(inner(f), data, size, at);
      };
      m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        if (writeFails(f, true)) return SQLITE_IOERR_TRUNCATE;
        return inner(f)->pMethods->xTruncate(inner(f), size);
      };
      m.xSync = [](sqlite3_file* f, int flags) {
        if (fault(f) == Fault::IoErrorOnSync) return SQLITE_IOERR_FSYNC;
        return inner(f)->pMethods->xSync(inner(f), flags);
      };
      m.xFileSize = [](sqlite3_file* f, sqlite3_int64* out) { return inner(f)->pMethods->xFileSize(inner(f), out); };
      m.xLock = [](sqlite3_file* f, int level) {
        if (fault(f) == Fault::BusyOnLock && level > SQLITE_LOCK_SHARED) return SQLITE_BUSY;
        return inner(f)->pMethods->xLock(inner(f), level);
      };
      m.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
      m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
      };
      m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return inner(f)->pMethods->xFileControl(inner(f), op, arg);
      };
      m.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
      m.xDeviceCharacteristics = [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); };
      m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
      };
      // Slot 0 of the write-ahead log's shared memory is its write lock.
      m.xShmLock = [](sqlite3_file* f, int offset, int count, int flags) {
        if (fault(f) == Fault::BusyOnLock && offset == 0 && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE))
          return SQLITE_BUSY;
        return inner(f)->pMethods->xShmLock(inner(f), offset, count, flags);
      };
      m.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
      m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); };
      m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int size, void** out) {
        return inner(f)->pMethods->xFetch(inner(f), at, size, out);
      };
      m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
        return inner(f)->pMethods->xUnfetch(inner(f), at, page);
      };
      return m;
    }();
    return table;
  }

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  Fault fault_ = Fault::None;
  int firstFailing_ = 1;
  int writes_ = 0;
  int hits_ = 0;
};
