/*
 * Puts a thin SQLite file layer in front of the default one and announces changes to files before
 * they happen. Creating, writing, truncating, syncing and removing go through FileEvents first,
 * and a non-zero answer becomes an SQLite error without the base layer being called. Everything
 * else is passed straight on. Each open file carries its base file in the same memory block, so
 * the size given at registration and the check in open() have to agree.
 */
#include "engine/store/EventVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/FileEvents.h"

namespace engine::store {
namespace {
using engine::core::FileEvents;
using Kind = FileEvents::Kind;
constexpr const char* NAME = "zumora-events";

// The system layer we announce for: whatever layer is SQLite's default when a file is opened
// (a test may install one of its own), within the room our files keep for it.
sqlite3_vfs* current() { return sqlite3_vfs_find(nullptr); }
// Bytes kept behind each EventFile for the base layer's file. registered() sets it once, before
// SQLite can open a file through this layer.
int room = 0;

// Our file: the base layer's file follows it in the same allocation (szOsFile of ours is the
// base's plus this header).
struct EventFile {
    // Must stay the first member: SQLite sees the block as an sqlite3_file, and of() casts that
    // pointer back.
    sqlite3_file header;
    // A raw pointer because SQLite hands over plain memory and runs no constructor or destructor
    // on it; open() allocates the string and closeFile() deletes it.
    std::string* name;
    // The base file starts directly after this struct, so a new member here moves it; szOsFile
    // follows through sizeof.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

EventFile* of(sqlite3_file* file) { return reinterpret_cast<EventFile*>(file); }

// 0 to go on, else the SQLite code a failed step of that kind reports.
int announce(Kind kind, const char* name, int ioError) {
    int failure = FileEvents::announce(kind, name ? name : "");
    if (failure == 0) return SQLITE_OK;
    // A full disk keeps its own SQLite code; other failures get the code that fits the step, so a
    // refused write with another error reports SQLITE_IOERR_WRITE.
    return failure == ENOSPC ? SQLITE_FULL : ioError;
}

int closeFile(sqlite3_file* file) {
    EventFile* f = of(file);
    // The base file is closed first and its code is what SQLite gets; the name is freed whether or
    // not that succeeded.
    int rc = f->real()->pMethods ? f->real()->pMethods->xClose(f->real()) : SQLITE_OK;
    delete f->name;
    f->name = nullptr;
    return rc;
}
// Reads change nothing on disk, so they are not announced.
int read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return of(file)->real()->pMethods->xRead(of(file)->real(), out, amount, offset);
}
// The announcement comes first, so a refused write leaves the file as it was.
int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (int rc = announce(Kind::Write, of(file)->name->c_str(), SQLITE_IOERR_WRITE); rc != SQLITE_OK) return rc;
    return of(file)->real()->pMethods->xWrite(of(file)->real(), data, amount, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (int rc = announce(Kind::Truncate, of(file)->name->c_str(), SQLITE_IOERR_TRUNCATE); rc != SQLITE_OK) return rc;
    return of(file)->real()->pMethods->xTruncate(of(file)->real(), size);
}
// Announced like a write, so a listener can make the flush fail after the writes before it have
// gone through.
int sync(sqlite3_file* file, int flags) {
    if (int rc = announce(Kind::Sync, of(file)->name->c_str(), SQLITE_IOERR_FSYNC); rc != SQLITE_OK) return rc;
    return of(file)->real()->pMethods->xSync(of(file)->real(), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return of(file)->real()->pMethods->xFileSize(of(file)->real(), size);
}
// Locks are taken on the base file itself, so connections using the base layer directly and those
// using this one respect each other's locks.
int lock(sqlite3_file* file, int level) { return of(file)->real()->pMethods->xLock(of(file)->real(), level); }
int unlock(sqlite3_file* file, int level) { return of(file)->real()->pMethods->xUnlock(of(file)->real(), level); }
int checkReservedLock(sqlite3_file* file, int* out) {
    return of(file)->real()->pMethods->xCheckReservedLock(of(file)->real(), out);
}
int fileControl(sqlite3_file* file, int op, void* arg) {
    return of(file)->real()->pMethods->xFileControl(of(file)->real(), op, arg);
}
int sectorSize(sqlite3_file* file) { return of(file)->real()->pMethods->xSectorSize(of(file)->real()); }
int deviceCharacteristics(sqlite3_file* file) {
    return of(file)->real()->pMethods->xDeviceCharacteristics(of(file)->real());
}
// This and the other shared-memory methods are entered only in the tables for version 2 and up, so
// the base file is known to have them too.
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return of(file)->real()->pMethods->xShmMap(of(file)->real(), region, size, extend, out);
}
int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    return of(file)->real()->pMethods->xShmLock(of(file)->real(), offset, n, flags);
}
void shmBarrier(sqlite3_file* file) { of(file)->real()->pMethods->xShmBarrier(of(file)->real()); }
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return of(file)->real()->pMethods->xShmUnmap(of(file)->real(), deleteFlag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return of(file)->real()->pMethods->xFetch(of(file)->real(), offset, amount, out);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return of(file)->real()->pMethods->xUnfetch(of(file)->real(), offset, page);
}

// The methods of our files, up to the version the base layer's file offers (WAL needs the
// shared-memory ones, memory mapping the fetch ones).
sqlite3_io_methods methodsFor(int version) {
    sqlite3_io_methods m{};
    // SQLite reads this number to decide which members it may call, so it must not promise more
    // than the base file offers.
    m.iVersion = version;
    m.xClose = closeFile;
    m.xRead = read;
    m.xWrite = write;
    m.xTruncate = truncate;
    m.xSync = sync;
    m.xFileSize = fileSize;
    m.xLock = lock;
    m.xUnlock = unlock;
    m.xCheckReservedLock = checkReservedLock;
    m.xFileControl = fileControl;
    m.xSectorSize = sectorSize;
    m.xDeviceCharacteristics = deviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = shmMap;
        m.xShmLock = shmLock;
        m.xShmBarrier = shmBarrier;
        m.xShmUnmap = shmUnmap;
    }
    if (version >= 3) {
        m.xFetch = fetch;
        m.xUnfetch = unfetch;
    }
    return m;
}
// One table per version, built once and kept for the whole process, because each open file points
// at one of them.
const sqlite3_io_methods methods1 = methodsFor(1), methods2 = methodsFor(2), methods3 = methodsFor(3);

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    EventFile* f = of(file);
    // Cleared before anything can fail: SQLite calls xClose on a file whose methods are set, even
    // when the open reported an error.
    f->header.pMethods = nullptr;
    // The flag asks for creation if needed, so the event is also announced when the file already
    // exists. A temporary file without a name is not announced here.
    if (name && (flags & SQLITE_OPEN_CREATE)) {
        if (int rc = announce(Kind::Create, name, SQLITE_CANTOPEN); rc != SQLITE_OK) return rc;
    }
    sqlite3_vfs* base = current();
    // The default layer may have changed since registration. If the first one needed 100 bytes,
    // 400 were reserved, and a later one needing 500 is turned away before it could write past the
    // block.
    if (base->szOsFile > room) return SQLITE_CANTOPEN;
    int rc = base->xOpen(base, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || !f->real()->pMethods) return rc;
    f->name = new std::string(name ? name : "");
    const int version = f->real()->pMethods->iVersion;
    // A base file of version 3 or later gets the version 3 table, as the methods of any newer
    // version are not forwarded.
    f->header.pMethods = version >= 3 ? &methods3 : version == 2 ? &methods2 : &methods1;
    return SQLITE_OK;
}
// Removal works on a name instead of an open file, so it goes to whichever layer is the default at
// that moment.
int remove(sqlite3_vfs*, const char* name, int syncDir) {
    if (int rc = announce(Kind::Remove, name, SQLITE_IOERR_DELETE); rc != SQLITE_OK) return rc;
    return current()->xDelete(current(), name, syncDir);
}
int access(sqlite3_vfs*, const char* name, int flags, int* out) { return current()->xAccess(current(), name, flags, out); }
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return current()->xFullPathname(current(), name, size, out);
}
void* dlOpen(sqlite3_vfs*, const char* name) { return current()->xDlOpen(current(), name); }
void dlError(sqlite3_vfs*, int size, char* out) { current()->xDlError(current(), size, out); }
void (*dlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return current()->xDlSym(current(), handle, symbol); }
void dlClose(sqlite3_vfs*, void* handle) { current()->xDlClose(current(), handle); }
int randomness(sqlite3_vfs*, int size, char* out) { return current()->xRandomness(current(), size, out); }
int sleep(sqlite3_vfs*, int micros) { return current()->xSleep(current(), micros); }
int currentTime(sqlite3_vfs*, double* out) { return current()->xCurrentTime(current(), out); }
// This method may be missing from the base layer; 0 then stands for no error code.
int lastError(sqlite3_vfs*, int size, char* out) { return current()->xGetLastError ? current()->xGetLastError(current(), size, out) : 0; }
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return current()->xCurrentTimeInt64(current(), out); }

sqlite3_vfs* registered() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs* base = current();
        // Has to be set before szOsFile is computed below. Four times the present need leaves
        // space for a larger default layer installed later.
        room = 4 * base->szOsFile;
        sqlite3_vfs v{};
        // Version 2 tells SQLite that xCurrentTimeInt64 is present and that the system call
        // members of version 3 are not to be used.
        v.iVersion = 2;
        v.szOsFile = static_cast<int>(sizeof(EventFile)) + room;
        v.mxPathname = base->mxPathname;
        v.zName = NAME;
        v.xOpen = open;
        v.xDelete = remove;
        v.xAccess = access;
        v.xFullPathname = fullPathname;
        v.xDlOpen = dlOpen;
        v.xDlError = dlError;
        v.xDlSym = dlSym;
        v.xDlClose = dlClose;
        v.xRandomness = randomness;
        v.xSleep = sleep;
        v.xCurrentTime = currentTime;
        v.xGetLastError = lastError;
        v.xCurrentTimeInt64 = currentTimeInt64;
        return v;
    }();
    return &vfs;
}
}  // namespace

// Registers the layer on the first call and returns the name to open databases with. The 0 keeps
// it from becoming SQLite's default: current() would then find this layer itself, and each
// forwarded call would come back to it without end.
const char* eventVfsName() {
    // SQLite keeps the address: the layer lives in a static for the whole process.
    static const bool once = sqlite3_vfs_register(registered(), 0) == SQLITE_OK;
    (void)once;
    return NAME;
}

}  // namespace engine::store
