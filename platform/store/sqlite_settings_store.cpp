#include "platform/store/sqlite_settings_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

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

// How long a write waits for another connection (a second game instance) before failing.
constexpr int kBusyTimeoutMs = 2000;

struct OpenResult {
    std::unique_ptr<SqliteSettingsStore::Db> db;
    int code = SQLITE_OK;  // primary result code of the first failing step
    std::string message;
};

std::string Quote(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out += '\'';
    out += key;
    out += '\'';
    return out;
}

}  // namespace

struct SqliteSettingsStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    ~Db() {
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
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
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

// Checks an existing file on a read-only connection that never checkpoints: a read-write
// connection to a bad file would fold a leftover WAL into it, or delete the WAL on close,
// before we get the chance to move both aside untouched.
OpenResult CheckExisting(const std::string& path) {
    OpenResult result;
    SqliteSettingsStore::Db db;
    auto fail = [&](int rc, const std::string& what) {
        result.code = rc & 0xff;
        result.message = what + ": " + db.Error();
        return std::move(result);
    };
    int rc = sqlite3_open_v2(path.c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_db_config(db.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
    // Reads every page of this small file, so a truncated or damaged one is caught now
    // rather than on some later read in the middle of a fight.
    std::string check;
    rc = RunConstant(db.handle, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, "check");
    if (check != "ok") {
        result.code = SQLITE_CORRUPT;
        result.message = "check: " + check;
        return result;
    }
    // Some other database with a "settings" table of its own is not ours to convert.
    std::string ours;
    rc = RunConstant(
        db.handle, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
        &ours);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    if (ours != "0") {
        for (const char* sql : {kGetSql, kPutSql}) {
            sqlite3_stmt* stmt = nullptr;
            rc = sqlite3_prepare_v2(db.handle, sql, -1, &stmt, nullptr);
            sqlite3_finalize(stmt);
            if (rc != SQLITE_OK) return fail(rc, "schema");
        }
    }
    return result;
}

OpenResult TryOpen(const std::string& path) {
    if (Exists(path)) {
        OpenResult check = CheckExisting(path);
        if (check.code != SQLITE_OK) return check;
    }
    OpenResult result;
    auto db = std::make_unique<SqliteSettingsStore::Db>();
    auto fail = [&](int rc, const std::string& what) {
        result.code = rc & 0xff;
        result.message = what + ": " + db->Error();
        result.db.reset();
        return std::move(result);
    };

    int rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // Opening a read-only file succeeds quietly; writes would then fail one by one, so it
    // is refused here and the file left as it is.
    if (sqlite3_db_readonly(db->handle, "main") == 1) return fail(SQLITE_READONLY, "open");

    std::string mode;
    rc = RunConstant(db->handle, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal")
        Log::Warning("settings: " + path + " kept journal mode '" + mode + "' (no WAL here)");
    rc = RunConstant(db->handle, "PRAGMA synchronous=FULL", nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
    rc = RunConstant(db->handle, kCreateSql, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");

    // Preparing these also checks that an existing "settings" table has our columns.
    for (auto [sql, stmt] : {std::pair{kGetSql, &db->get}, std::pair{kPutSql, &db->put},
                             std::pair{kDeleteSql, &db->del}}) {
        rc = sqlite3_prepare_v3(db->handle, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
    }
    result.db = std::move(db);
    return result;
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
            error = "moved to " + aside + " but could not move its " + suffix +
                    " file: " + ec.message();
            return std::nullopt;
        }
    }
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path) : m_path(std::move(path)) {
    OpenResult first = TryOpen(m_path);
    if (first.db) {
        m_db = std::move(first.db);
        return;
    }
    const std::string reason = m_path + " (" + first.message + ")";
    // Busy or locked means another process holds a good file; read-only means we may not
    // replace it. Either way the file stays untouched.
    const bool keepFile = first.code == SQLITE_BUSY || first.code == SQLITE_LOCKED ||
                          first.code == SQLITE_READONLY || first.code == SQLITE_NOMEM;
    if (keepFile || !Exists(m_path)) {
        Log::Error("settings: cannot open " + reason + "; keeping settings in memory");
        return;
    }
    std::string moveError;
    std::optional<std::string> aside = MoveAside(m_path, moveError);
    if (!aside) {
        Log::Error("settings: cannot open " + reason + ", " + moveError +
                   "; keeping settings in memory");
        return;
    }
    Log::Error("settings: unusable database " + reason + " moved aside to " + *aside +
               "; starting fresh");
    OpenResult fresh = TryOpen(m_path);
    if (fresh.db) {
        m_db = std::move(fresh.db);
        return;
    }
    Log::Error("settings: cannot create a fresh " + m_path + " (" + fresh.message +
               "); keeping settings in memory");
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

template <class F>
bool Write(SqliteSettingsStore::Db& db, std::string_view key, Kind kind, F&& bindValue) {
    StatementUse use{db.put};
    int rc = BindText(db.put, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(db.put, 2, static_cast<int>(kind));
    if (rc == SQLITE_OK) rc = bindValue(db.put);
    // Autocommit: the statement is its own transaction, durable (synchronous=FULL) when
    // step returns.
    if (rc == SQLITE_OK) rc = sqlite3_step(db.put);
    if (rc == SQLITE_DONE) return true;
    Log::Error("settings: write of " + Quote(key) + " failed: " + db.Error());
    return false;
}

}  // namespace

int SqliteSettingsStore::GetInt(std::string_view key, int def) const {
    if (!m_db) return m_fallback.GetInt(key, def);
    int out = def;
    ReadRow(*m_db, key, Kind::Int, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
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
        out.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<std::size_t>(bytes));
        return true;
    });
    return out;
}

bool SqliteSettingsStore::SetInt(std::string_view key, int value) {
    if (!m_db) return m_fallback.SetInt(key, value);
    return Write(*m_db, key, Kind::Int,
                 [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

bool SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    if (!m_db) return m_fallback.SetFloat(key, value);
    return Write(*m_db, key, Kind::Float, [&](sqlite3_stmt* s) {
        return sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

bool SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!m_db) return m_fallback.SetString(key, value);
    return Write(*m_db, key, Kind::String, [&](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    if (!m_db) return m_fallback.HasKey(key);
    StatementUse use{m_db->get};
    int rc = BindText(m_db->get, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_db->get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("settings: read of " + Quote(key) + " failed: " + m_db->Error());
    return false;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    if (!m_db) return m_fallback.DeleteKey(key);
    StatementUse use{m_db->del};
    int rc = BindText(m_db->del, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_db->del);
    if (rc != SQLITE_DONE)
        Log::Error("settings: delete of " + Quote(key) + " failed: " + m_db->Error());
}

}  // namespace ka
