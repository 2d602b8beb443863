// SPDX-License-Identifier: MIT
// The settings store under faults: crashes, full disks, strange files, two games at once.
// Faults of the disk are injected through a pass-through SQLite VFS, so every case runs
// the same way as root and as a user, on any file system. Cases that fork rely on ctest
// running each test in a process of its own (no other threads).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/util/log.h"

namespace fs = std::filesystem;

namespace ka {
namespace {

// A folder of its own for a test, removed with its contents at the end of the scope.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ka_fault_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // string holds the real path afterwards.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Some cases take permissions away. The folder itself comes first, since it must be
        // readable before its entries can be listed. A failed change or removal goes into `ec` and
        // is ignored.
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto& e : fs::recursive_directory_iterator(m_path, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Returns the whole file unchanged. A file that cannot be opened gives an empty string, the same
// as an empty file.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Finds database files that were set aside as damaged. The -wal, -journal and -shm companions are
// skipped, so one reset counts as one entry.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (n.find(".corrupt-") != std::string::npos && n.find("-wal") == std::string::npos &&
            n.find("-journal") == std::string::npos && n.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// The effective user decides about file access, so that is the one asked for.
bool AmRoot() { return ::geteuid() == 0; }

// ---- a VFS that passes everything to the real one, except the faults asked for --------

struct Injection {
    bool failWrites = false;  // every write: a full disk
    int failNextWrites = 0;   // this many writes, then the disk works again
    bool failShm = false;     // the shared-memory index cannot be made (no space)
    bool denyOpen = false;    // the database file cannot be opened at all
    bool denyWrite = false;   // the database file opens read-only only
};
// Global because SQLite calls the VFS through plain function pointers. The flags are read at the
// time of each operation, so a change also affects files that are already open.
Injection g_inject;
sqlite3_vfs* g_real = nullptr;
// SQLite keeps a pointer to a registered VFS, so this object needs static lifetime.
sqlite3_vfs g_vfs;

// SQLite allocates the memory and treats it as a sqlite3_file, so `base` has to be the first
// member. `real` points at the underlying VFS's own file object, placed directly behind this
// struct.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// Decides about one write and uses up one of the counted failures. It is asked for writes to any
// file opened through the shim, journals included, not just to the database itself.
bool WriteFails() {
    if (g_inject.failWrites) return true;
    if (g_inject.failNextWrites > 0) {
        --g_inject.failNextWrites;
        return true;
    }
    return false;
}

// The table is filled by position, so entries must keep the order of SQLite's struct. The leading
// 3 is its version and tells SQLite that the shared-memory and fetch entries are present.
const sqlite3_io_methods kShimMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        // A failing write returns before the real file is touched, so not even part of the data is
        // written.
        return WriteFails() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
    [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); },
    [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
    [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
    [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
    [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
    [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
        // Write-ahead logging needs this mapping for its index, so failing it stops a store from
        // opening in that mode.
        return g_inject.failShm ? SQLITE_FULL : Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, p);
    },
    [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
};

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite closes a file whose method table is set, even after a failed open. Clearing it first
    // keeps an early return from leading to a close of a file that was never opened.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const bool main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // Only the main database file is refused; journals and other files open normally.
    if (main && g_inject.denyOpen) return SQLITE_CANTOPEN;
    if (main && g_inject.denyWrite && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // The real VFS is passed as the first argument, because its functions expect their own object
    // and not the shim.
    int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // Tests the method table instead of `rc`: if the real open failed but left something to close,
    // SQLite must still reach its close through the shim.
    if (shim->real->pMethods) shim->base.pMethods = &kShimMethods;
    return rc;
}

// Makes the fault VFS SQLite's default for the life of the object, faults off.
class FaultVfs {
public:
    FaultVfs() {
        g_inject = {};
        g_real = sqlite3_vfs_find("unix");
        // Starts from a full copy, so calls such as deleting a file or checking its existence go
        // to the real functions. Only the fields set below differ.
        g_vfs = *g_real;
        g_vfs.zName = "ka_fault";
        g_vfs.pNext = nullptr;
        // SQLite reserves this many bytes for each open file: the wrapper plus the real file
        // object behind it.
        g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
        g_vfs.xOpen = ShimOpen;
        // The 1 makes it the default, so stores and helpers that name no VFS pass through it from
        // here on.
        sqlite3_vfs_register(&g_vfs, 1);
    }
    // Connections opened through the shim must be closed before this runs. In the tests the stores
    // are declared later or in an inner scope, so they are destroyed first.
    ~FaultVfs() {
        g_inject = {};
        sqlite3_vfs_unregister(&g_vfs);
        sqlite3_vfs_register(g_real, 1);
    }
};

// ---- helpers that build files ----------------------------------------------------------

void GoodStore(const fs::path& db) {
    SqliteSettingsStore s(db.string());
    ASSERT_TRUE(s.persistent());
    ASSERT_TRUE(s.SetInt("Coin", 4321));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(s.SetString("key" + std::to_string(i), std::string(200, 'v')));
}

// Runs SQL past the store and returns the first error code. The handle is closed even after a
// failed open, since SQLite may hand one out then too.
int Exec(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open(db.c_str(), &h);
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return rc;
}

// Returns the first column of the first row as text. Failures give "<error>" and an SQL null gives
// "<null>", so neither can be mistaken for a real answer. The file is opened read-only, so looking
// does not change it.
std::string Query(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::string out = "<error>";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        // The text belongs to the statement, so it is copied before the statement is finalized.
        out = t ? reinterpret_cast<const char*>(t) : "<null>";
    }
    // SQLite refuses to close a connection with an unfinished statement, so the order of these two
    // calls matters.
    sqlite3_finalize(s);
    sqlite3_close(h);
    return out;
}

// A child process opens `db` in rollback-journal mode, starts a large transaction whose
// pages spill into the file, and is killed: a hot journal is left beside the file, as a
// crash during the very first start leaves one.
void CrashMidTransaction(const fs::path& db, const std::string& before) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        // With room for two pages in the cache, SQLite must write changed pages to the file before
        // the commit. It saves the old contents in the journal first, and that is what recovery
        // needs.
        std::string sql = "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; " + before +
                          "CREATE TABLE IF NOT EXISTS filler (x); ";
        // 200 rows of 1000 random bytes are roughly 50 pages, far more than the cache holds.
        for (int i = 0; i < 200; ++i) sql += "INSERT INTO filler VALUES (randomblob(1000)); ";
        sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
        // The child must never return into the test, where it would continue as a second test run.
        _exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Confirms that the child died from a signal. A normal exit would mean the crash did not
    // happen.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(db.string() + "-journal")) << "no hot journal was left";
}

// The table and its coin are part of the unfinished transaction, so a correct rollback removes
// both. The expected coin is therefore the default -1 and never 99.
void HotJournalOnFreshFile(const fs::path& db) {
    CrashMidTransaction(db,
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                        "value) WITHOUT ROWID; INSERT INTO settings VALUES ('Coin', 1, 99); ");
}

void HotJournalOverProgress(const fs::path& db) {
    GoodStore(db);
    // Leaves write-ahead logging, so the crash that follows produces a rollback journal beside a
    // file with committed progress.
    ASSERT_EQ(Exec(db, "PRAGMA journal_mode=DELETE"), SQLITE_OK);
    // The unfinished update sets the coin to 0. Recovery has to bring back 4321.
    CrashMidTransaction(db, "UPDATE settings SET value = 0 WHERE key = 'Coin'; ");
}

void DamagedPage(const fs::path& db) {
    GoodStore(db);
    // Makes sure that the block overwritten below lies inside the file.
    ASSERT_GT(fs::file_size(db), 8u * 4096u);
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites the sixth block of 4096 bytes and leaves the start of the file intact, so it
    // still looks like a database. The fixed seed gives the same damage on each run.
    f.seekp(5 * 4096);
    std::mt19937 gen(7);
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(gen() & 0xff));
}

// Damage a quick check does not see: one key rewritten in place breaks the key order.
void KeyOutOfOrder(const fs::path& db) {
    GoodStore(db);
    std::string bytes = ReadBytes(db);
    std::size_t at = bytes.find("key150");
    ASSERT_NE(at, std::string::npos);
    // The new key has the same length, so no offset in the page moves. It now stands where key150
    // belongs but sorts after its neighbours.
    bytes.replace(at, 6, "key999");
    std::ofstream(db, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checks the set-up itself: if the quick check already noticed the change, this case would be
    // the same as the damaged page.
    ASSERT_EQ(Query(db, "PRAGMA quick_check"), "ok") << "the damage must pass the quick check";
    ASSERT_NE(Query(db, "PRAGMA integrity_check"), "ok");
}

// Our layout without the marker, as files written before it existed are: still ours.
void UnmarkedOwnFile(const fs::path& db) {
    ASSERT_EQ(Exec(db,
                   "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                   "WITHOUT ROWID; INSERT INTO settings VALUES ('Coin', 1, 4321)"),
              SQLITE_OK);
    // Zero is what SQLite reports when no application id was set.
    ASSERT_EQ(Query(db, "PRAGMA application_id"), "0");
}

// A healthy database with a table of its own and no settings table.
void ForeignDatabase(const fs::path& db) {
    ASSERT_EQ(Exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3)"),
              SQLITE_OK);
}

// The table has the expected name but other columns, so a store that looked only at the name would
// take it for its own.
void ForeignSettingsTable(const fs::path& db) {
    ASSERT_EQ(Exec(db,
                   "CREATE TABLE settings (id INTEGER PRIMARY KEY, blob BLOB); "
                   "INSERT INTO settings VALUES (1, x'00ff')"),
              SQLITE_OK);
}

// Opening a FIFO for reading blocks until someone writes to it, so a store has to check the file
// type before opening.
void Fifo(const fs::path& db) { ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0); }
void Folder(const fs::path& db) { fs::create_directory(db); }

void ModeNone(const fs::path& db) {
    GoodStore(db);
    // The mode changes only after the store has been written and closed. The superuser ignores
    // modes, so the cases built on this need an ordinary user.
    fs::permissions(db, fs::perms::none);
}
void ModeReadOnly(const fs::path& db) {
    GoodStore(db);
    fs::permissions(db, fs::perms::owner_read);
}

// ---- the fault table --------------------------------------------------------------------

enum class FileAfter { Untouched, Recovered, MovedAside, LeftBeside };

// One row of the table: how the file is prepared, which fault is active and what the store must
// then report. Rows are filled by position, so a new field needs a value in each row.
struct FaultCase {
    const char* name;
    // Also serves as an identity: the test compares it with Fifo and Folder, whose obstacle stays
    // after the injected faults are cleared.
    void (*make)(const fs::path& db);
    Injection inject;   // faults while the store opens and is used
    bool needsNonRoot;  // a permission the superuser ignores
    bool persistent;    // the store runs on a file
    bool reachesDisk;   // after one write
    int coinAtOpen;     // GetInt("Coin", -1) right after opening
    // Untouched means the same bytes and nothing set aside. Recovered means the same file stays in
    // use with no journal left. MovedAside means the damaged file was renamed. LeftBeside means
    // another program's file stays in place while the store uses a different path.
    FileAfter file;
    const char* logMentions;  // nullptr: no log line at all
    int coinAfterFault;       // after the fault is gone and the store reopened
};

// Nothing can be written and the shared-memory index cannot be made, so the store fails to open on
// the file and falls back to memory.
Injection FullDisk() {
    Injection i;
    i.failWrites = true;
    i.failShm = true;
    return i;
}
// The index still works, so the store opens on its file and reads progress; only its writes fail.
Injection FullDiskShmThere() {
    Injection i;
    i.failWrites = true;
    return i;
}
Injection Unopenable() {
    Injection i;
    i.denyOpen = true;
    return i;
}
Injection ReadOnly() {
    Injection i;
    i.denyWrite = true;
    return i;
}
// A single failure that the store's own retry should absorb, with no log line and no lost value.
Injection OneWriteError() {
    Injection i;
    i.failNextWrites = 1;
    return i;
}

// The coin at opening and the coin after the fault differ where the store could not read its file.
// A full disk at the start gives -1 from memory, and 4321 once the disk works again. A read-only
// file gives 4321 at once, though the store counts as not persistent.
const FaultCase kFaultCases[] = {
    {"HotJournalOfAFirstStart", HotJournalOnFreshFile, {}, false, true, true, -1, FileAfter::Recovered, nullptr, -1},
    {"HotJournalOverSavedProgress",
     HotJournalOverProgress,
     {},
     false,
     true,
     true,
     4321,
     FileAfter::Recovered,
     nullptr,
     4321},
    {"FullDiskAtStart", GoodStore, FullDisk(), false, false, false, -1, FileAfter::Untouched,
     "keeping settings in memory", 4321},
    {"DiskFullWhilePlaying", GoodStore, FullDiskShmThere(), false, true, false, 4321, FileAfter::Untouched,
     "not on disk", 4321},
    {"OneWriteErrorIsRetried", GoodStore, OneWriteError(), false, true, true, 4321, FileAfter::Recovered, nullptr,
     4321},
    {"UnreadableFile", GoodStore, Unopenable(), false, false, false, -1, FileAfter::Untouched,
     "keeping settings in memory", 4321},
    {"UnreadableByMode", ModeNone, {}, true, false, false, -1, FileAfter::Untouched, "cannot read it", 4321},
    {"ReadOnlyFile", GoodStore, ReadOnly(), false, false, false, 4321, FileAfter::Untouched, "read-only", 4321},
    {"ReadOnlyByMode", ModeReadOnly, {}, true, false, false, 4321, FileAfter::Untouched, "read-only", 4321},
    {"OwnFileFromBeforeTheMarker", UnmarkedOwnFile, {}, false, true, true, 4321, FileAfter::Recovered, nullptr, 4321},
    {"ForeignDatabase", ForeignDatabase, {}, false, true, true, -1, FileAfter::LeftBeside, "another program", -1},
    {"ForeignSettingsTable",
     ForeignSettingsTable,
     {},
     false,
     true,
     true,
     -1,
     FileAfter::LeftBeside,
     "another program",
     -1},
    {"Fifo", Fifo, {}, false, false, false, -1, FileAfter::Untouched, "a FIFO", -1},
    {"FolderInTheWay", Folder, {}, false, false, false, -1, FileAfter::Untouched, "a folder", -1},
    {"DamagedPage", DamagedPage, {}, false, true, true, -1, FileAfter::MovedAside, "moved aside", -1},
    {"DamagePastTheQuickCheck", KeyOutOfOrder, {}, false, true, true, -1, FileAfter::MovedAside, "moved aside", -1},
};

class SettingsStoreFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    // The store's path in this test's folder; what exists there is up to the row's `make`
    // function.
    fs::path Db() const { return dir.path() / "settings.db"; }
    TempDir dir;
    FaultVfs vfs;
};

// Runs one row in three stages: open and use the store under the fault, compare the files with
// what was there before, then reopen without the fault and look for the progress.
TEST_P(SettingsStoreFault, ProgressIsKeptOrTheReasonIsSaid) {
    const FaultCase& c = GetParam();
    if (c.needsNonRoot && AmRoot())
        GTEST_SKIP() << "runs as root, whom file modes do not stop; the same fault is injected in "
                        "the case without \"ByMode\"";
    c.make(Db());
    // A failed ASSERT in a helper leaves only that helper, so the test has to stop by itself.
    if (HasFatalFailure()) return;
    // Asks for the type without opening the file, since reading a FIFO here would block.
    const bool regular = fs::is_regular_file(fs::symlink_status(Db()));
    // Files without read permission are not read. `before` stays empty for them, and the byte
    // comparison further down is skipped.
    const std::string before = regular && !c.needsNonRoot ? ReadBytes(Db()) : std::string();
    Log::ClearCaptured();

    alarm(30);  // a store that blocks (a FIFO opened for reading) fails the case, not CI
    // The fault begins after the file has been prepared and read, so it hits the store alone.
    g_inject = c.inject;
    {
        SqliteSettingsStore s(Db().string());
        EXPECT_EQ(s.persistent(), c.persistent);
        EXPECT_EQ(s.GetInt("Coin", -1), c.coinAtOpen);
        const bool wrote = s.SetInt("Probe", 7);
        // A store in memory accepts the write, so success is expected there although nothing
        // reaches the disk. A store on a file must report failure: with the disk full while
        // playing, `persistent` is true and `reachesDisk` false, so the result is false.
        EXPECT_EQ(wrote, c.reachesDisk || !c.persistent) << "a failed write is reported as failed";
        // A refused write must not show up in later reads either, so the default comes back.
        EXPECT_EQ(s.GetInt("Probe", 0), wrote ? 7 : 0);
        EXPECT_EQ(s.writesReachDisk(), c.reachesDisk);
        if (c.logMentions) {
            EXPECT_TRUE(Log::Contains(c.logMentions)) << "log: " << ::testing::PrintToString(Log::Captured());
            if (!c.persistent) {
                EXPECT_TRUE(Log::Contains("in memory")) << "the fallback is named";
            }
        } else {
            EXPECT_TRUE(Log::Captured().empty()) << ::testing::PrintToString(Log::Captured());
        }
        if (c.file == FileAfter::LeftBeside) {
            EXPECT_NE(s.filePath(), Db().string());
        }
        // Both sides are negative statements: the path is non-empty exactly in the rows that
        // expect a moved file.
        EXPECT_EQ(s.resetFileAside().empty(), c.file != FileAfter::MovedAside);
        // Faults end while the store is still open, so closing it works on a healthy disk.
        g_inject = {};
    }
    alarm(0);

    const std::vector<fs::path> aside = AsideFiles(dir.path());
    switch (c.file) {
        case FileAfter::Untouched:
            EXPECT_TRUE(aside.empty());
            // Empty for the FIFO, the folder and the cases with changed modes, where no bytes were
            // read.
            if (!before.empty()) {
                // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary
                // files.
                EXPECT_TRUE(ReadBytes(Db()) == before) << "the file was changed";
            }
            if (c.make == Fifo) {
                EXPECT_TRUE(fs::is_fifo(Db()));
            }
            if (c.make == Folder) {
                EXPECT_TRUE(fs::is_directory(Db()));
            }
            break;
        case FileAfter::Recovered:
            EXPECT_TRUE(aside.empty());
            EXPECT_FALSE(fs::exists(Db().string() + "-journal")) << "the hot journal was not rolled back";
            break;
        case FileAfter::MovedAside:
            ASSERT_EQ(aside.size(), 1u);
            // The damaged file is kept exactly as it was, so anything still readable in it can be
            // rescued by hand.
            EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the damaged file was changed";
            // The log has to name the full path, so the player can find the file.
            EXPECT_TRUE(Log::Contains(aside[0].string()));
            break;
        case FileAfter::LeftBeside:
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(ReadBytes(Db()) == before) << "another program's database was changed";
            // Merely opening another program's database must not switch its journal mode, which
            // SQLite stores in the file.
            EXPECT_EQ(Query(Db(), "PRAGMA journal_mode"), "delete");
            break;
    }

    // With the fault gone, the same progress is there again and the store is on disk.
    if (c.needsNonRoot) fs::permissions(Db(), fs::perms::owner_read | fs::perms::owner_write);
    Log::ClearCaptured();
    SqliteSettingsStore again(Db().string());
    // These two were not injected but lie on the disk, so the reopened store has to run from
    // memory again.
    const bool faultStays = c.make == Fifo || c.make == Folder;
    EXPECT_EQ(again.persistent(), !faultStays);
    EXPECT_EQ(again.GetInt("Coin", -1), c.coinAfterFault);
    if (!faultStays) {
        EXPECT_TRUE(again.writesReachDisk());
        EXPECT_TRUE(again.resetFileAside().empty()) << "the reset is told once";
        // A probe accepted only in memory is gone after reopening and reads as 0.
        EXPECT_EQ(again.GetInt("Probe", 0), c.reachesDisk ? 7 : 0) << "only a write that reached the disk is there";
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsStoreFaults, SettingsStoreFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A write that fails for a while is reported and flagged; once one gets through again the
// flag clears, and only the writes that got through are on disk.
TEST(SettingsStoreFaultRun, FailedWritesAreFlaggedUntilTheyLandAgain) {
    Log::SetEcho(false);
    TempDir dir;
    FaultVfs vfs;
    const std::string db = (dir.path() / "settings.db").string();
    SqliteSettingsStore s(db);
    ASSERT_TRUE(s.SetInt("Coin", 10));
    // The store is already open; its next write meets the fault, because the shim reads the flag
    // anew for each write.
    g_inject.failWrites = true;
    Log::ClearCaptured();
    EXPECT_FALSE(s.SetInt("Coin", 20));
    // The sum gives no value when it could not be saved, instead of a number that exists nowhere.
    EXPECT_EQ(s.AddInt("Coin", 5, 0), std::nullopt);
    EXPECT_FALSE(s.writesReachDisk());
    EXPECT_EQ(Log::Captured().size(), 2u) << "one line per failed write, after its retries";
    g_inject.failWrites = false;
    EXPECT_TRUE(s.SetInt("Other", 1));
    // The flag follows each key whose value failed to land. A successful write to a different key
    // does not clear it.
    EXPECT_FALSE(s.writesReachDisk()) << "'Coin' is still not on disk";
    // The refused 20 and the refused +5 left no trace, so the sum starts from the stored 10 and
    // gives 15.
    EXPECT_EQ(s.AddInt("Coin", 5, 0), 15);
    EXPECT_TRUE(s.writesReachDisk());
}

// ---- sums ---------------------------------------------------------------------------------

struct AddCase {
    const char* name;
    std::optional<int> start;  // nothing: never written
    // `def` is the starting value when nothing was written before: 7 plus 3 gives 10.
    int delta, def, expected;
};

// Sums stop at the limits of int instead of wrapping: 2147483640 + 100 would pass 2147483647, so
// the result stays there. In the last row the extremes cancel out to -1 and no limit applies.
const AddCase kAddCases[] = {
    {"Adds", 100, 25, 0, 125},
    {"Spends", 150, -100, 0, 50},
    {"NeverWrittenStartsFromTheDefault", std::nullopt, 3, 7, 10},
    {"StopsAtTheTop", 2147483640, 100, 0, INT_MAX},
    {"StopsAtTheBottom", INT_MIN + 5, -10, 0, INT_MIN},
    {"TopStaysTop", INT_MAX, INT_MAX, 0, INT_MAX},
    {"BottomPlusTop", INT_MIN, INT_MAX, 0, -1},
};

class SettingsStoreAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(SettingsStoreAdd, SumsSaturateInEveryStore) {
    const AddCase& c = GetParam();
    Log::SetEcho(false);
    TempDir dir;
    MemorySettingsStore memory;
    SqliteSettingsStore sqlite((dir.path() / "settings.db").string());
    // Both stores must agree, since the memory store stands in when the file cannot be used.
    for (SettingsStore* s : std::initializer_list<SettingsStore*>{&memory, &sqlite}) {
        if (c.start) {
            ASSERT_TRUE(s->SetInt("Coin", *c.start));
        }
        EXPECT_EQ(s->AddInt("Coin", c.delta, c.def), c.expected);
        // Reads back what was stored, so a correct return value with a wrong saved one is noticed.
        EXPECT_EQ(s->GetInt("Coin", 0), c.expected);
    }
    // The plain function has to give the same result without a store around it.
    EXPECT_EQ(SaturatingAdd(c.start.value_or(c.def), c.delta), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SettingsStoreSums, SettingsStoreAdd, ::testing::ValuesIn(kAddCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreSum, ValuesOfAnotherKindOrOutOfRangeCountAsTheDefault) {
    Log::SetEcho(false);
    TempDir dir;
    const fs::path db = dir.path() / "settings.db";
    SqliteSettingsStore s(db.string());
    ASSERT_TRUE(s.SetFloat("F", 3.5f));
    // The stored 3.5 is a float, so it is not converted; the sum starts from the default: 10 + 2 =
    // 12. The entry is an integer from then on.
    EXPECT_EQ(s.AddInt("F", 2, 10), 12);
    EXPECT_EQ(s.GetInt("F", 0), 12);
    ASSERT_TRUE(s.SetInt("Big", 1));
    // Written through a second connection, as the store's own interface takes only an int. The
    // store must notice the change on its next read and not answer from an earlier one.
    ASSERT_EQ(Exec(db, "UPDATE settings SET value = 9000000000000000000 WHERE key = 'Big'"), SQLITE_OK);
    EXPECT_EQ(s.GetInt("Big", 4), 4);
    // The value does not fit an int and counts as the default: 4 + 1 = 5.
    EXPECT_EQ(s.AddInt("Big", 1, 4), 5);
}

// ---- two games on one store ---------------------------------------------------------------

TEST(SettingsStoreTwoGames, CoinAddsFromTwoConnectionsAllCount) {
    Log::SetEcho(false);
    TempDir dir;
    const std::string db = (dir.path() / "settings.db").string();
    SqliteSettingsStore a(db), b(db);
    ASSERT_TRUE(a.persistent() && b.persistent());
    struct Step {
        SqliteSettingsStore* store;
        int delta, expected;
    };
    // Each sum must start from what the other connection saved last: 100, then 125, 155 and 100. A
    // store that added to a remembered value would give 130 in the third step.
    for (const Step& step : {Step{&a, 100, 100}, Step{&b, 25, 125}, Step{&a, 30, 155}, Step{&b, -55, 100}})
        EXPECT_EQ(step.store->AddInt("Coin", step.delta, 0), step.expected);
    EXPECT_EQ(a.GetInt("Coin", 0), 100);
    EXPECT_EQ(b.GetInt("Coin", 0), 100);
}

// Waits for a child; its exit code, or -1 when it did not exit.
int Reap(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `n` children that block until released, then run `body` (their exit code).
std::vector<pid_t> ForkTogether(int n, int& release, const std::function<int(int)>& body) {
    // The pipe is a starting gate: nothing is ever written to it, and the children wait in a read
    // until the last write end is closed.
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < n; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[1]);
            // The child has closed its own copy of the write end above. If it kept it, the read
            // would never see the end of the stream.
            char c;
            if (::read(fds[0], &c, 1) != 0) _exit(90);  // EOF is the start signal
            // Leaves without running destructors. Otherwise the child would destroy its copy of
            // the parent's TempDir and delete the folder under the others.
            _exit(body(i));
        }
        pids.push_back(pid);
    }
    ::close(fds[0]);
    // The caller must close this descriptor to let the children run; waiting for them before that
    // would never end.
    release = fds[1];
    return pids;
}

TEST(SettingsStoreTwoGames, ProcessesAddingCoinsAtOnceEndWithTheSum) {
    Log::SetEcho(false);
    TempDir dir;
    const std::string db = (dir.path() / "settings.db").string();
    {
        SqliteSettingsStore s(db);
        // The store is closed at the end of this scope, before the fork, since an SQLite
        // connection must not be carried into a child process.
        ASSERT_TRUE(s.SetInt("Coin", 100));
    }
    constexpr int kAdds = 150;
    int release = -1;
    std::vector<pid_t> pids = ForkTogether(3, release, [&](int i) {
        // Opened inside the child, so each process has its own connection. The exit codes tell a
        // store in memory (2) from a failed sum (3).
        SqliteSettingsStore s(db);
        if (!s.persistent()) return 2;
        for (int k = 0; k < kAdds; ++k)
            if (!s.AddInt("Coin", i + 1, 0)) return 3;
        return 0;
    });
    ::close(release);
    for (pid_t pid : pids) EXPECT_EQ(Reap(pid), 0);
    SqliteSettingsStore s(db);
    // The children add 1, 2 and 3, 150 times each: 100 + 150 * 6 = 1000. A smaller number means
    // that one process overwrote another's sum.
    EXPECT_EQ(s.GetInt("Coin", 0), 100 + kAdds * (1 + 2 + 3));
}

TEST(SettingsStoreTwoGames, GamesStartingTogetherOnAFreshFolderAllGetTheFile) {
    Log::SetEcho(false);
    TempDir root;
    // Whether the starts really collide is a matter of timing, so the race is repeated on a new
    // folder each round.
    constexpr int kRounds = 12, kGames = 6;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path dir = root.path() / std::to_string(round);
        fs::create_directory(dir);
        const std::string db = (dir / "settings.db").string();
        int release = -1;
        std::vector<pid_t> pids = ForkTogether(kGames, release, [&](int) {
            // The folder is empty, so the six processes compete to create the file and its table.
            // None may give up and run from memory.
            SqliteSettingsStore s(db);
            if (!s.persistent()) return 2;
            return s.AddInt("Coin", 1, 0) ? 0 : 3;
        });
        ::close(release);
        for (pid_t pid : pids) EXPECT_EQ(Reap(pid), 0) << "round " << round << ": a game ran from memory";
        SqliteSettingsStore s(db);
        EXPECT_EQ(s.GetInt("Coin", 0), kGames) << "round " << round;
    }
}

// ---- the data folder and the file name -----------------------------------------------------

TEST(SettingsStoreFolder, MissingFoldersAreCreatedAndOneThatCannotBeIsNamed) {
    Log::SetEcho(false);
    TempDir dir;
    {
        // Three levels are missing, so creating just the last one would not be enough.
        const fs::path deep = dir.path() / "a" / "b" / "c";
        Log::ClearCaptured();
        std::unique_ptr<SettingsStore> s = OpenPlayerStore(deep.string());
        EXPECT_TRUE(s->writesReachDisk());
        ASSERT_TRUE(s->SetInt("Coin", 12));
        EXPECT_TRUE(fs::is_regular_file(deep / "settings.db"));
        EXPECT_TRUE(Log::Captured().empty());
    }
    // Reads through a new store, so the value must have come from the file.
    EXPECT_EQ(OpenPlayerStore((dir.path() / "a" / "b" / "c").string())->GetInt("Coin", 0), 12);

    // A regular file in the middle of the path cannot hold a folder, whatever the user's rights,
    // so this also works as root.
    std::ofstream(dir.path() / "plain") << "not a folder";
    const std::string blocked = (dir.path() / "plain" / "data").string();
    Log::ClearCaptured();
    std::unique_ptr<SettingsStore> s = OpenPlayerStore(blocked);
    EXPECT_FALSE(s->writesReachDisk());
    EXPECT_TRUE(Log::Contains("cannot create the data folder " + blocked));
    EXPECT_TRUE(Log::Contains("in memory"));
    // The fallback still takes values and returns them, so the game can go on without a disk.
    EXPECT_TRUE(s->SetInt("Coin", 3));
    EXPECT_EQ(s->GetInt("Coin", 0), 3);
    EXPECT_EQ(ReadBytes(dir.path() / "plain"), "not a folder");
}

// A folder whose name looks like a URI is still a folder.
TEST(SettingsStoreFolder, APathStartingWithFileColonIsAPlainFileName) {
    Log::SetEcho(false);
    TempDir dir;
    const fs::path old = fs::current_path();
    // The name has to begin with "file:", which rules out an absolute path, so the test works
    // inside the folder instead.
    fs::current_path(dir.path());
    fs::create_directory("file:x");
    {
        // Read as a URI, this would ask SQLite for a database in memory and no file would appear.
        // As a plain name, the question mark and what follows belong to the file name.
        SqliteSettingsStore s("file:x/settings.db?mode=memory");
        EXPECT_TRUE(s.persistent());
        EXPECT_TRUE(s.SetInt("Coin", 5));
    }
    const bool onDisk = fs::is_regular_file(dir.path() / "file:x" / "settings.db?mode=memory");
    // The old working directory is back before the temporary folder is deleted.
    fs::current_path(old);
    EXPECT_TRUE(onDisk);
}

// ---- kill -9 -------------------------------------------------------------------------------

// The child: opens the store (the first open of a fresh folder too) and writes until it is
// killed, telling the parent through `fd` every value once the store reported it committed.
[[noreturn]] void Writer(const std::string& db, int generation, int fd) {
    Log::SetEcho(false);
    SqliteSettingsStore s(db);
    // Failures are single letters, M for a store in memory and F for a failed write. They cannot
    // be confused with the numbers the parent normally reads.
    if (!s.persistent()) {
        (void)!::write(fd, "M\n", 2);
        _exit(3);
    }
    // The generation is part of the key, so values of an earlier writer in the same folder are
    // never overwritten.
    const std::string prefix = "g" + std::to_string(generation) + "_";
    for (int i = 0;; ++i) {
        // Every fourth round adds a coin and the others store `i` in slot i % 8. Rounds 0, 1 and 2
        // go to slots 0, 1 and 2, round 3 is a coin, and 4, 5 and 6 go to slots 4, 5 and 6. Slots
        // 3 and 7 stay unused.
        const bool ok = i % 4 == 3 ? s.AddInt("Coin", 1, 0).has_value() : s.SetInt(prefix + std::to_string(i % 8), i);
        if (!ok) {
            (void)!::write(fd, "F\n", 2);
            _exit(4);
        }
        char line[24];
        // The report follows the commit, never the other way round. A kill in between leaves at
        // most one value that is saved but not reported.
        int n = std::snprintf(line, sizeof line, "%d\n", i);
        (void)!::write(fd, line, static_cast<std::size_t>(n));
    }
}

TEST(SettingsStoreKill, EveryValueReportedCommittedSurvivesKillNine) {
    Log::SetEcho(false);
    TempDir root;
    constexpr int kKills = 240;
    // A fixed seed repeats the delays, though where exactly a kill lands still depends on the
    // machine.
    std::mt19937 rng(20270101);
    fs::path dir;
    std::map<std::string, int> kept;  // values of earlier generations in this folder
    int coin = 0, freshKills = 0, killedBeforeAnyWrite = 0;
    for (int k = 0; k < kKills; ++k) {
        // A new folder for every fourth kill, so 60 of the 240 hit a first start. The other kills
        // find the data of up to three earlier writers.
        const bool fresh = k % 4 == 0;
        if (fresh) {
            dir = root.path() / ("f" + std::to_string(k));
            fs::create_directory(dir);
            kept.clear();
            coin = 0;
            ++freshKills;
        }
        const std::string db = (dir / "settings.db").string();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Writer(db, k, fds[1]);
        }
        ::close(fds[1]);
        // Fresh folders are killed early, inside the first open and its schema.
        ::usleep(fresh ? rng() % 3000 : rng() % 12000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::string out;
        char buf[4096];
        // What the child wrote stays in the pipe after its death. The parent has closed its own
        // write end, so the loop stops once the pipe is empty.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        ASSERT_EQ(out.find_first_of("MF"), std::string::npos) << "kill " << k << ": the writer failed: " << out;

        int last = -1;  // last value reported committed
        // Takes complete lines only and keeps the last number. With no line at all, `last` stays
        // -1.
        for (std::size_t pos = 0, nl; (nl = out.find('\n', pos)) != std::string::npos; pos = nl + 1)
            last = std::stoi(out.substr(pos, nl - pos));
        if (last < 0) ++killedBeforeAnyWrite;

        Log::ClearCaptured();
        // Opening the store recovers the file. A kill is an ordinary event for it, so it may
        // neither fall back to memory nor set the file aside.
        SqliteSettingsStore s(db);
        ASSERT_TRUE(s.persistent()) << "kill " << k << ": " << ::testing::PrintToString(Log::Captured());
        ASSERT_TRUE(s.writesReachDisk());
        ASSERT_TRUE(AsideFiles(dir).empty()) << "kill " << k << " made a good file look damaged";
        const int next = last + 1;  // may have committed without being reported
        const std::string prefix = "g" + std::to_string(k) + "_";
        for (int slot = 0; slot < 8; ++slot) {
            // Walks back to the newest reported round that wrote this slot. With `last` at 9, slot
            // 1 expects 9, slot 0 expects 8, slot 2 expects 2, and slot 3 keeps -1.
            int expected = -1;
            for (int i = last; i >= 0; --i)
                if (i % 8 == slot && i % 4 != 3) {
                    expected = i;
                    break;
                }
            const int got = s.GetInt(prefix + std::to_string(slot), -1);
            // The round after the last report may have been saved too. With `last` at 9, slot 2
            // may hold 10 instead of 2, but no other value.
            const bool unreported = next % 8 == slot && next % 4 != 3 && got == next;
            EXPECT_TRUE(got == expected || unreported)
                << "kill " << k << " slot " << slot << ": " << got << ", reported " << expected;
            // Remembers what was really found, including an unreported value: once seen after a
            // restart, it must survive later kills.
            if (got >= 0) kept[prefix + std::to_string(slot)] = got;
        }
        int adds = 0;
        // Counts the reported coin rounds: with `last` at 9 these are 3 and 7, so two coins. One
        // more is accepted if the next round was a coin round.
        for (int i = 0; i <= last; ++i) adds += i % 4 == 3;
        const int gotCoin = s.GetInt("Coin", 0);
        EXPECT_TRUE(gotCoin == coin + adds || (next % 4 == 3 && gotCoin == coin + adds + 1))
            << "kill " << k << ": coin " << gotCoin << ", reported " << coin + adds;
        // Continues from the number found, so an unreported coin is not counted as an error in the
        // next round.
        coin = gotCoin;
        // Checks this writer's values and those of the earlier ones in the folder, so recovery may
        // not lose older data either.
        for (const auto& [key, value] : kept) EXPECT_EQ(s.GetInt(key, -1), value) << "kill " << k << " lost " << key;
    }
    // Shows how the kills were spread. Few before the first write would mean that the delays
    // hardly touch the opening phase.
    std::printf("%d kills, %d of them of a fresh folder, %d before the first committed write\n", kKills, freshKills,
                killedBeforeAnyWrite);
}

}  // namespace
}  // namespace ka
