// SPDX-License-Identifier: MIT
#include "platform/store/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/util/log.h"

namespace fs = std::filesystem;

namespace ka {
namespace {

// The type a value was written with, stored beside it: the value column has no declared
// type, and a read must tell an int 12 from a float 12.0 without guessing from it.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
// The stored int is clamped to the int range; a value of another kind (or a hand-edited
// one out of range, as GetInt reads it) counts as the default.
constexpr const char* kAddSql =
    "INSERT INTO settings (key, kind, value) "
    "VALUES (?1, 1, max(-2147483648, min(2147483647, ?3 + ?2))) "
    "ON CONFLICT (key) DO UPDATE SET kind = 1, value = CAST(max(-2147483648, min(2147483647, "
    "(CASE WHEN kind = 1 AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647 THEN value ELSE ?3 END) + ?2)) "
    "AS INTEGER) RETURNING value";
constexpr const char* kAllSql = "SELECT key, kind, value FROM settings";

// Our files carry this in the header's application id ("KnAb"); a database without it
// (and without the plain layout of our earliest files) belongs to someone else.
constexpr int kApplicationId = 0x4B6E4162;

// How long a statement waits for another connection (a second game instance) before
// failing, and how often opening retries the steps a busy file can still refuse.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kOpenAttempts = 5;

// A failed write is tried this many times in all before it is given up for this call.
constexpr int kWriteAttempts = 3;

// What opening made of a file.
enum class Verdict {
    Ours,     // open and ready
    Damaged,  // SQLite says it is not a database or is malformed: the one case moved aside
    Foreign,  // a healthy database of another program: left alone
    Fault,    // anything else (permissions, space, locks, odd file types): left alone
};

struct OpenResult {
    std::unique_ptr<SqliteSettingsStore::Db> db;
    Verdict verdict = Verdict::Fault;
    std::string message;
};

Verdict FromCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? Verdict::Damaged : Verdict::Fault;
}

std::string Quote(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out += '\'';
    out += key;
    out += '\'';
    return out;
}

// SQLite reads a name that starts with "file:" as a URI when URIs are on in the library's
// build; a "./" in front keeps every path a plain file name.
std::string PlainFileName(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return "./" + path;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

struct SqliteSettingsStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* add = nullptr;

    ~Db() {
        sqlite3_finalize(add);
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        sqlite3_close_v2(handle);
    }

    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
};

namespace {

// Clears a cached statement when the call leaves, whatever path it takes.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty view must still be the empty string.
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs one constant statement (a pragma or the schema) to completion; returns the text of
// its first result column, if any.
int RunConstant(sqlite3* db, const char* sql, std::string* firstText) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            *firstText = t ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Runs `sql` again while another connection keeps the file busy: a busy handler does not
// cover every step (switching the journal mode of a file others are opening can be
// refused outright), and two games starting together must both get the file.
int RunRetrying(sqlite3* db, const char* sql, std::string* firstText) {
    int rc = SQLITE_OK;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        rc = RunConstant(db, sql, firstText);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return rc;
        Pause(20 * attempt);
    }
    return rc;
}

// Runs a script in one immediate transaction, again when the file is busy.
int RunTransactionRetrying(sqlite3* db, const std::string& script) {
    int rc = SQLITE_OK;
    const std::string sql = "BEGIN IMMEDIATE; " + script + " COMMIT;";
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return rc;
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return rc;
        Pause(20 * attempt);
    }
    return rc;
}

const char* KindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Looks at the file before SQLite does: only a regular file is handed over (opening a FIFO
// would block for ever). Empty when SQLite may open it read-write; otherwise why not, with
// `readOnly` set when the file can still be read.
std::string ProbeFile(const std::string& file, bool& readOnly) {
    readOnly = false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return errno == ENOENT ? std::string() : Errno("cannot look at it");
    if (!S_ISREG(st.st_mode)) return std::string("it is ") + KindOfFile(st.st_mode) + ", not a file";
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Errno("cannot read it");
    ::close(fd);
    fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        readOnly = true;
        return Errno("it is read-only");
    }
    ::close(fd);
    std::string folder = fs::path(file).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
        readOnly = true;
        return Errno("its folder is read-only");
    }
    return {};
}

// Opens `file` and decides what it is; see Verdict. Nothing is written to a file before it
// is known to be ours, and the connection never checkpoints a WAL into a file it rejects.
OpenResult TryOpen(const std::string& file) {
    OpenResult result;
    bool readOnly = false;
    std::string probe = ProbeFile(file, readOnly);
    if (!probe.empty()) {
        result.message = probe;
        return result;
    }
    std::error_code ec;
    const bool hadContent = fs::exists(file, ec) && fs::file_size(file, ec) > 0 && !ec;

    auto db = std::make_unique<SqliteSettingsStore::Db>();
    auto fail = [&](int rc, const std::string& what) {
        result.verdict = FromCode(rc);
        result.message = what + ": " + db->Error();
        result.db.reset();
        return std::move(result);
    };
    int rc = sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write read-only; writes would then fail one
    // by one, so it is a fault here (read once into memory by the caller).
    if (sqlite3_db_readonly(db->handle, "main") == 1) {
        result.message = "it is read-only";
        return result;
    }

    // The first read recovers a hot journal left by a crash, as SQLite does on any open.
    std::string appId, settingsTables, otherTables;
    rc = RunConstant(db->handle, "PRAGMA application_id", &appId);
    if (rc != SQLITE_OK) return fail(rc, "header");
    rc = RunConstant(db->handle, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                     &settingsTables);
    if (rc == SQLITE_OK)
        rc = RunConstant(db->handle, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name <> 'settings'",
                         &otherTables);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    bool ourLayout = true;
    if (settingsTables != "0") {
        for (const char* sql : {kGetSql, kPutSql, kAddSql}) {
            sqlite3_stmt* stmt = nullptr;
            ourLayout = ourLayout && sqlite3_prepare_v2(db->handle, sql, -1, &stmt, nullptr) == SQLITE_OK;
            sqlite3_finalize(stmt);
        }
    }
    const bool marked = appId == std::to_string(kApplicationId);
    const bool empty = settingsTables == "0" && otherTables == "0";
    // Files written before the marker existed hold our table and nothing else.
    const bool earlyOurs = appId == "0" && settingsTables == "1" && otherTables == "0" && ourLayout;
    if (!marked && !(appId == "0" && empty) && !earlyOurs) {
        result.verdict = Verdict::Foreign;
        result.message = "application id " + appId + ", " + otherTables + " other tables";
        return result;
    }
    if (marked && !ourLayout) {
        result.verdict = Verdict::Damaged;
        result.message = "its settings table lost its columns";
        return result;
    }
    if (hadContent) {
        // Reads every page of this small file, so damage is caught before a whole run's
        // writes go into it.
        std::string check;
        rc = RunConstant(db->handle, "PRAGMA integrity_check", &check);
        if (rc != SQLITE_OK) return fail(rc, "check");
        if (check != "ok") {
            result.verdict = Verdict::Damaged;
            result.message = "check: " + check;
            return result;
        }
    }

    std::string mode;
    rc = RunRetrying(db->handle, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal") Log::Warning("settings: " + file + " kept journal mode '" + mode + "' (no WAL here)");
    rc = RunRetrying(db->handle, "PRAGMA synchronous=FULL", nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
    if (!marked || settingsTables == "0") {
        rc = RunTransactionRetrying(
            db->handle, std::string(kCreateSql) + "; PRAGMA application_id = " + std::to_string(kApplicationId) + ";");
        if (rc != SQLITE_OK) return fail(rc, "schema");
    }
    for (auto [sql, stmt] : {std::pair{kGetSql, &db->get}, std::pair{kPutSql, &db->put},
                             std::pair{kDeleteSql, &db->del}, std::pair{kAddSql, &db->add}}) {
        rc = sqlite3_prepare_v3(db->handle, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
    }
    // Ours now: closing folds the WAL back into the file again.
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.verdict = Verdict::Ours;
    result.db = std::move(db);
    return result;
}

// Reads every value of a file we may not write into `into`; the count read, or -1.
int LoadValues(const std::string& file, MemorySettingsStore& into) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    SqliteSettingsStore::Db db;
    if (sqlite3_open_v2(file.c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    sqlite3_db_config(db.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.handle, 100);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle, kAllSql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return -1;
    }
    int count = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(stmt, 0);
        std::string key(k ? reinterpret_cast<const char*>(k) : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 2);
        switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
            case Kind::Int: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                    v > std::numeric_limits<int>::max())
                    continue;
                into.SetInt(key, static_cast<int>(v));
                break;
            }
            case Kind::Float:
                into.SetFloat(key, type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(sqlite3_column_double(stmt, 2)));
                break;
            case Kind::String: {
                if (type != SQLITE_TEXT) continue;
                const unsigned char* t = sqlite3_column_text(stmt, 2);
                into.SetString(key, std::string_view(t ? reinterpret_cast<const char*>(t) : "",
                                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
                break;
            }
            default:
                continue;
        }
        ++count;
    }
    sqlite3_finalize(stmt);
    return count;
}

// "settings.db" -> "settings.knockabout.db": our own file beside another program's.
std::string BesideName(const std::string& file) {
    fs::path p(file);
    fs::path name = p.stem();
    name += ".knockabout";
    name += p.extension();
    return (p.parent_path() / name).string();
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Renames the database and its journal files aside; returns the new name of the database,
// or nothing (and why in `error`) when not all of them could be moved.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-journal"); ++n)
        aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "could not move it aside: " + ec.message();
        return std::nullopt;
    }
    // A leftover WAL or hot journal belongs to the old file; replayed onto a fresh one it
    // would write old pages into it. The shared-memory index is rebuilt from the WAL.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "moved to " + aside + " but could not move its " + suffix + " file: " + ec.message();
            return std::nullopt;
        }
    }
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path)
    : m_path(std::move(path)), m_fallback(MemorySettingsStore::Role::DiskFallback) {
    OpenAt(PlainFileName(m_path), true);
}

void SqliteSettingsStore::FallBackToMemory(const std::string& file, const std::string& reason) {
    int read = LoadValues(file, m_fallback);
    Log::Error("settings: cannot use " + file + " (" + reason +
               "); keeping settings in memory for this run, the file is left as it is" +
               (read > 0 ? "; started from the " + std::to_string(read) + " values read from it" : ""));
}

bool SqliteSettingsStore::OpenAt(const std::string& file, bool mayGoBeside) {
    OpenResult first = TryOpen(file);
    switch (first.verdict) {
        case Verdict::Ours:
            m_db = std::move(first.db);
            m_file = file;
            return true;
        case Verdict::Fault:
            FallBackToMemory(file, first.message);
            return false;
        case Verdict::Foreign: {
            if (!mayGoBeside) {
                Log::Error("settings: " + file + " is another program's database too (" + first.message +
                           "); both are left untouched, keeping settings in memory for this run");
                return false;
            }
            const std::string beside = BesideName(file);
            Log::Warning("settings: " + file + " is another program's database (" + first.message +
                         "); it is left untouched and settings go to " + beside);
            return OpenAt(beside, false);
        }
        case Verdict::Damaged:
            break;
    }
    const std::string reason = file + " (" + first.message + ")";
    std::string moveError;
    std::optional<std::string> aside = MoveAside(file, moveError);
    if (!aside) {
        Log::Error("settings: damaged database " + reason + ", " + moveError +
                   "; keeping settings in memory for this run");
        return false;
    }
    OpenResult fresh = TryOpen(file);
    if (fresh.verdict != Verdict::Ours) {
        Log::Error("settings: damaged database " + reason + " moved aside to " + *aside +
                   "; cannot create a fresh one (" + fresh.message + "); keeping settings in memory");
        return false;
    }
    Log::Error("settings: damaged database " + reason + " moved aside to " + *aside + "; starting fresh");
    m_db = std::move(fresh.db);
    m_file = file;
    m_resetAside = *aside;
    return true;
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

namespace {

// Looks `key` up; calls `read` with the statement positioned on its row when it holds
// `kind`. Returns false (after one log line on an error) otherwise.
template <class F>
bool ReadRow(SqliteSettingsStore::Db& db, std::string_view key, Kind kind, F&& read) {
    StatementUse use{db.get};
    if (BindText(db.get, 1, key) != SQLITE_OK) {
        Log::Error("settings: read of " + Quote(key) + " failed: " + db.Error());
        return false;
    }
    int rc = sqlite3_step(db.get);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("settings: read of " + Quote(key) + " failed: " + db.Error());
        return false;
    }
    if (sqlite3_column_int(db.get, 0) != static_cast<int>(kind)) return false;
    return read(db.get);
}

// Binds and runs the upsert once; SQLITE_DONE when it is committed (autocommit: the
// statement is its own transaction, durable with synchronous=FULL when step returns).
template <class F>
int Write(SqliteSettingsStore::Db& db, std::string_view key, Kind kind, F&& bindValue) {
    StatementUse use{db.put};
    int rc = BindText(db.put, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(db.put, 2, static_cast<int>(kind));
    if (rc == SQLITE_OK) rc = bindValue(db.put);
    if (rc == SQLITE_OK) rc = sqlite3_step(db.put);
    return rc;
}

}  // namespace

template <class F>
bool SqliteSettingsStore::Commit(std::string_view key, const char* what, F&& step) {
    std::string error;
    for (int attempt = 1;; ++attempt) {
        int rc = step();
        if (rc == SQLITE_DONE) {
            if (auto it = m_unsaved.find(key); it != m_unsaved.end()) m_unsaved.erase(it);
            return true;
        }
        error = m_db->Error();
        // A busy file has already waited out its timeout; an I/O error or a full disk may
        // pass on another try.
        const int primary = rc & 0xff;
        if (attempt >= kWriteAttempts || primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
            primary == SQLITE_TOOBIG || primary == SQLITE_RANGE || primary == SQLITE_MISUSE)
            break;
        Pause(10 * attempt);
    }
    m_unsaved.emplace(key);
    Log::Error(std::string("settings: ") + what + " of " + Quote(key) + " failed: " + error +
               "; the change is not on disk");
    return false;
}

int SqliteSettingsStore::GetInt(std::string_view key, int def) const {
    if (!m_db) return m_fallback.GetInt(key, def);
    int out = def;
    ReadRow(*m_db, key, Kind::Int, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    });
    return out;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float def) const {
    if (!m_db) return m_fallback.GetFloat(key, def);
    float out = def;
    ReadRow(*m_db, key, Kind::Float, [&](sqlite3_stmt* s) {
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_FLOAT:
            case SQLITE_INTEGER:
                // Written from a float, so the double narrows back to the exact same value.
                out = static_cast<float>(sqlite3_column_double(s, 1));
                return true;
            case SQLITE_NULL:
                // SQLite stores a NaN as NULL.
                out = std::numeric_limits<float>::quiet_NaN();
                return true;
            default:
                return false;
        }
    });
    return out;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view def) const {
    if (!m_db) return m_fallback.GetString(key, def);
    std::string out(def);
    ReadRow(*m_db, key, Kind::String, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return false;
        const unsigned char* text = sqlite3_column_text(s, 1);
        int bytes = sqlite3_column_bytes(s, 1);
        out.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes));
        return true;
    });
    return out;
}

bool SqliteSettingsStore::SetInt(std::string_view key, int value) {
    if (!m_db) return m_fallback.SetInt(key, value);
    return Commit(key, "write", [&] {
        return Write(*m_db, key, Kind::Int, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
    });
}

bool SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    if (!m_db) return m_fallback.SetFloat(key, value);
    return Commit(key, "write", [&] {
        return Write(*m_db, key, Kind::Float,
                     [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
    });
}

bool SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!m_db) return m_fallback.SetString(key, value);
    return Commit(key, "write", [&] {
        return Write(*m_db, key, Kind::String, [&](sqlite3_stmt* s) { return BindText(s, 3, value); });
    });
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    if (!m_db) return m_fallback.HasKey(key);
    StatementUse use{m_db->get};
    int rc = BindText(m_db->get, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_db->get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("settings: read of " + Quote(key) + " failed: " + m_db->Error());
    return false;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    if (!m_db) return m_fallback.DeleteKey(key);
    Commit(key, "delete", [&] {
        StatementUse use{m_db->del};
        int rc = BindText(m_db->del, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(m_db->del);
        return rc;
    });
}

std::optional<int> SqliteSettingsStore::AddInt(std::string_view key, int delta, int def) {
    if (!m_db) return m_fallback.AddInt(key, delta, def);
    int value = 0;
    bool ok = Commit(key, "add to", [&] {
        StatementUse use{m_db->add};
        int rc = BindText(m_db->add, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_db->add, 2, delta);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_db->add, 3, def);
        if (rc == SQLITE_OK) rc = sqlite3_step(m_db->add);
        if (rc != SQLITE_ROW) return rc;
        value = sqlite3_column_int(m_db->add, 0);
        // The transaction commits when the statement runs to its end.
        return sqlite3_step(m_db->add);
    });
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace ka
