/*
 * Wraps SQLite's default file layer in one that can refuse chosen operations. Constructing a
 * FaultyDisk sets the fault and registers the wrapper as default; each file opened from then on
 * gets a record that leads to the real layer's file behind it. Every call on such a file looks up
 * the current fault, then fails with an SQLite error code or passes on. The fault is one value
 * shared by all files, so only one FaultyDisk should live at a time.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace storetest {
namespace {

FaultyDisk::Fault current = FaultyDisk::Fault::None;
sqlite3_vfs* real = nullptr;
// SQLite keeps a pointer to a registered layer, so this has static storage instead of belonging to
// a FaultyDisk object.
sqlite3_vfs faulty;

// Our file record, followed in the same allocation by the real layer's one.
struct File {
    // Must stay the first member: SQLite hands back a pointer to it, which of() casts to the whole
    // record.
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return of(f)->inner()->pMethods; }

bool full() { return current == FaultyDisk::Fault::Full; }

int xClose(sqlite3_file* f) { return methods(f)->xClose(of(f)->inner()); }
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    if (current == FaultyDisk::Fault::ReadError) return SQLITE_IOERR_READ;
    return methods(f)->xRead(of(f)->inner(), buf, n, at);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    return full() ? SQLITE_FULL : methods(f)->xWrite(of(f)->inner(), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return full() ? SQLITE_IOERR_TRUNCATE : methods(f)->xTruncate(of(f)->inner(), size);
}
int xSync(sqlite3_file* f, int flags) { return full() ? SQLITE_IOERR_FSYNC : methods(f)->xSync(of(f)->inner(), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(of(f)->inner(), size); }
int xLock(sqlite3_file* f, int level) { return methods(f)->xLock(of(f)->inner(), level); }
int xUnlock(sqlite3_file* f, int level) { return methods(f)->xUnlock(of(f)->inner(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(of(f)->inner(), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) {
    // A full disk cannot grow a file by preallocation either.
    if (full() && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
    return methods(f)->xFileControl(of(f)->inner(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(of(f)->inner()); }
int xDeviceCharacteristics(sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(of(f)->inner()); }
// Only growing the shared memory fails on a full disk; mapping a region that already exists still
// works.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (full() && extend) return SQLITE_IOERR_SHMSIZE;
    return methods(f)->xShmMap(of(f)->inner(), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return methods(f)->xShmLock(of(f)->inner(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(of(f)->inner()); }
int xShmUnmap(sqlite3_file* f, int drop) { return methods(f)->xShmUnmap(of(f)->inner(), drop); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    // No memory-mapped reads: every read goes through xRead, where a read fault sits.
    (void)f;
    (void)at;
    (void)n;
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, so it falls back to
    // xRead.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return methods(f)->xUnfetch(of(f)->inner(), at, p); }

// Version 3 makes SQLite use the shared-memory and fetch entries as well. The functions must stand
// in the order of the struct's fields.
const sqlite3_io_methods ioMethods = {3,          xClose,       xRead,        xWrite,    xTruncate,
                                      xSync,      xFileSize,    xLock,        xUnlock,   xCheckReservedLock,
                                      xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                      xShmBarrier, xShmUnmap,   xFetch,       xUnfetch};

// What the system said last: a full disk says ENOSPC, as the real layer reads it from errno.
int xGetLastError(sqlite3_vfs* vfs, int n, char* text) {
    if (full()) return ENOSPC;
    return real->xGetLastError ? real->xGetLastError(vfs, n, text) : 0;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    // A null method table tells SQLite that there is nothing to close, so ours goes in only once
    // the real file is open.
    file->base.pMethods = nullptr;
    int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
    if (rc == SQLITE_OK && file->inner()->pMethods) file->base.pMethods = &ioMethods;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk(Fault fault) {
    current = fault;
    // Looked up once, while the real layer is still the default. A lookup after registration would
    // find the wrapper itself, and its calls would go round in a circle.
    if (!real) {
        real = sqlite3_vfs_find(nullptr);
        std::memcpy(&faulty, real, sizeof faulty);
        faulty.zName = "faulty-disk";
        // SQLite allocates this many bytes per file, which makes the room behind our record that
        // inner() points to.
        faulty.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        faulty.xOpen = xOpen;
        faulty.xGetLastError = xGetLastError;
        faulty.pNext = nullptr;
    }
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty);
    // SQLite's choice of a new default after an unregister is arbitrary, so the real layer is
    // named explicitly.
    sqlite3_vfs_register(real, 1);
    current = Fault::None;
}

}  // namespace storetest
