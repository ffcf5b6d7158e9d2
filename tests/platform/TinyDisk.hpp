/*
 * Puts a thin layer between SQLite and its usual file system to make a full disk repeatable in a
 * test. SQLite opens its files through Open, which stores the real file right behind a small
 * header and installs a method table of forwarders. Write, Truncate, Open and Delete keep a table
 * of file sizes, and Write checks it against the capacity before passing data on. The table, the
 * capacity and the real file system are static state shared by all files, so only one TinyDisk may
 * live at a time.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace platform_test {

// A disk of a given number of bytes under the save store: SQLite's own file system does the work, and a
// write that would grow the files past the capacity fails as on a full disk. While one lives it is the
// default file system of SQLite in this process. The shared-memory index is not counted (it is mapped,
// not written).
class TinyDisk {
public:
    // Must run before the database is opened, since a connection keeps the file system it was
    // opened with.
    explicit TinyDisk(std::int64_t capacity) {
        state().capacity = capacity;
        state().sizes.clear();
        state().real = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the real file system's other functions and its private data;
        // only opening and deleting are replaced below.
        vfs_ = *state().real;
        vfs_.zName = "tiny-disk";
        // SQLite allocates this many bytes for each open file, so the size must cover the header
        // and the real file's own structure behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + state().real->szOsFile;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        vfs_.pNext = nullptr;
        // The 1 makes it the default, so code that opens a database without naming a file system
        // uses it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Connections opened through this file system must be closed first, because they still point
    // to vfs_.
    ~TinyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(state().real, 1);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    // Lowering the capacity below the bytes in use takes nothing away: writes inside the existing
    // sizes still succeed, and growth fails.
    void SetCapacity(std::int64_t capacity) { state().capacity = capacity; }
    std::int64_t used() const {
        std::int64_t total = 0;
        for (const auto& [name, size] : state().sizes)
            total += size;
        return total;
    }

private:
    // base must stay the first member, because Of turns SQLite's pointer to it back into a File.
    // The real file starts directly after this structure, where real() finds it.
    struct File {
        sqlite3_file base;
        std::string* name;  // key into the sizes; null for nameless temporary files
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    struct State {
        std::int64_t capacity = 0;
        std::map<std::string, std::int64_t> sizes;
        sqlite3_vfs* real = nullptr;
    };
    // SQLite calls plain functions that carry no TinyDisk pointer, so they reach the shared values
    // through here.
    static State& state() {
        static State shared;
        return shared;
    }

    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File& shim = Of(file);
        // SQLite calls xClose only when pMethods is set, so it stays null until the open has
        // succeeded.
        shim.base.pMethods = nullptr;
        shim.name = nullptr;
        const int code = state().real->xOpen(state().real, name, shim.real(), flags, outFlags);
        if (code != SQLITE_OK) return code;
        if (name != nullptr) {
            shim.name = new std::string(name);
            sqlite3_int64 size = 0;
            // A file that already has content counts with its present size, so reopening a
            // database does not make its bytes free.
            shim.real()->pMethods->xFileSize(shim.real(), &size);
            state().sizes[*shim.name] = size;
        }
        shim.base.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        // The file's bytes stop counting, so deleting a journal makes room for later writes.
        state().sizes.erase(name);
        return state().real->xDelete(state().real, name, syncDir);
    }

    // The entry in sizes stays, since a closed file still takes up room on the disk.
    static int Close(sqlite3_file* file) {
        File& shim = Of(file);
        const int code = shim.real()->pMethods->xClose(shim.real());
        delete shim.name;
        shim.name = nullptr;
        return code;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File& shim = Of(file);
        if (shim.name != nullptr) {
            std::int64_t& size = state().sizes[*shim.name];
            const std::int64_t end = offset + amount;
            // Only growth is checked. With a capacity of 10000 and one file of 8192 bytes, writing
            // 4096 at offset 4096 ends at 8192 and passes; at offset 8192 it ends at 12288, so the
            // total would be 12288 and the write is refused before any byte is stored.
            if (end > size) {
                std::int64_t total = 0;
                for (const auto& [name, each] : state().sizes)
                    total += each;
                if (total + (end - size) > state().capacity) return SQLITE_FULL;
                size = end;
            }
        }
        return shim.real()->pMethods->xWrite(shim.real(), data, amount, offset);
    }

    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        File& shim = Of(file);
        const int code = shim.real()->pMethods->xTruncate(shim.real(), size);
        if (code == SQLITE_OK && shim.name != nullptr) {
            std::int64_t& tracked = state().sizes[*shim.name];
            // The count follows the file down after a successful cut but is never raised here.
            if (size < tracked) tracked = size;
        }
        return code;
    }

    // Everything else goes to the real file as it is.
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real(); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    }

    // The entries must follow the field order of sqlite3_io_methods. Version 3 tells SQLite that
    // the shared-memory and fetch methods are present, so the real files must provide them too.
    static constexpr sqlite3_io_methods kMethods = {
        3,        Close,      Read,     Write,    Truncate,  Sync,       FileSize,       Lock,
        Unlock,   CheckReservedLock,    FileControl,         SectorSize, DeviceCharacteristics, ShmMap,
        ShmLock,  ShmBarrier, ShmUnmap, Fetch,    Unfetch,
    };

    // SQLite keeps a pointer to this member while it is registered, so the object must not be
    // copied or moved.
    sqlite3_vfs vfs_{};
};

}  // namespace platform_test
