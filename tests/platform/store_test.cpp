// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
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

// A fresh empty folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ka_store_XXXXXX").string();
        // mkdtemp overwrites the six X characters in the string's own buffer, so pattern must be
        // writable and holds the real folder name afterwards.
        char* made = mkdtemp(pattern.data());
        // A constructor cannot use the ASSERT macros, because they return from the function on
        // failure. EXPECT records the failure and carries on.
        EXPECT_NE(made, nullptr);
        m_path = pattern;
    }
    ~TempDir() {
        // The error_code overload reports failure through ec instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may stop being valid after setenv or unsetenv.
        if (const char* old = getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty, since code can tell
    // the two apart.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Returns an empty string when the file cannot be opened, so a caller that relies on the contents
// has to check for that itself.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // istreambuf_iterator copies raw characters; formatted reading would skip whitespace and
    // change binary data.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares file contents without printing them (they are binary and large).
::testing::AssertionResult SameBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "contents differ (" << a.size() << " vs " << b.size() << " bytes)";
}

// Replaces whatever the file held. The stream closes on return, so the bytes are written out
// before a test opens a store on the same path.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists the database files that were moved aside, one per incident: their "-wal" and "-journal"
// companions are left out so that size() counts incidents. Directory order is unspecified, so
// callers must not rely on which entry comes first.
std::vector<fs::path> AsideFiles(const fs::path& dir, const std::string& dbName) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        // rfind with position 0 can only match at the start, so this is a prefix test:
        // "settings.db.corrupt-1" passes and "settings.db" does not.
        if (n.rfind(dbName + ".corrupt-", 0) == 0 && n.find("-wal") == std::string::npos &&
            n.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// A raw SQLite connection, to look at the file the way another process would.
class RawDb {
public:
    explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &m_db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(m_db); }
    // Returns the first column of the first row as text, so a count of eight comes back as "8". A
    // statement that fails to prepare or yields no row gives "<error>", and an SQL NULL gives
    // "<null>", so neither can be mistaken for an empty value.
    std::string Text(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            // The text belongs to the statement, so it is copied into out before sqlite3_finalize
            // releases it.
            out = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        // s is still null when prepare failed; sqlite3_finalize accepts that and does nothing.
        sqlite3_finalize(s);
        return out;
    }
    int Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

const std::string kSqlText = "'); DROP TABLE settings;--";
const std::string kQuotes = "he said \"hi\" and 'bye' `x`";
const std::string kUnicode = "Ünïcødé — 日本語 🥊";
// The explicit length keeps the byte after the NUL. Built from the literal alone, the string would
// stop at "a".
const std::string kWithNul = std::string("a\0b", 3);

// ---- the contract every store keeps ---------------------------------------------------

struct MemoryImpl {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};
struct SqliteImpl {
    TempDir dir;
    std::unique_ptr<SettingsStore> Make() {
        auto s = std::make_unique<SqliteSettingsStore>((dir.path() / "settings.db").string());
        // The store falls back to memory when it cannot use its file. Without this check the whole
        // contract could pass without SQLite being exercised.
        EXPECT_TRUE(s->persistent());
        return s;
    }
};

template <class Impl>
class SettingsStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the captured messages gives each test an empty log, so the checks that nothing
        // was logged see only that test's own messages.
        Log::SetEcho(false);
        Log::ClearCaptured();
        store = impl.Make();
    }
    // impl must be declared before store. Members are destroyed in reverse order, so the store
    // closes its database before SqliteImpl's folder is removed.
    Impl impl;
    std::unique_ptr<SettingsStore> store;
};

using Impls = ::testing::Types<MemoryImpl, SqliteImpl>;
// Runs each TYPED_TEST below once per entry in Impls; a new kind of store joins the contract by
// adding a struct with a Make method to that list.
TYPED_TEST_SUITE(SettingsStoreContract, Impls);

TYPED_TEST(SettingsStoreContract, UnknownKeysGiveTheDefault) {
    // The fixture is a template, so its members are only found through this->.
    SettingsStore& s = *this->store;
    EXPECT_EQ(s.GetInt("Coin", 7), 7);
    // Asking again with another default shows that the first read did not store the 7 it returned.
    EXPECT_EQ(s.GetInt("Coin", -3), -3);
    EXPECT_EQ(s.GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(s.GetString("Name", "anon"), "anon");
    EXPECT_FALSE(s.HasKey("Coin"));
    s.SetInt("coin", 1);  // keys are case-sensitive and exact
    EXPECT_EQ(s.GetInt("Coin", 9), 9);
    EXPECT_EQ(s.GetInt("coin ", 9), 9);
    EXPECT_TRUE(Log::Captured().empty());
}

TYPED_TEST(SettingsStoreContract, IntsRoundTrip) {
    SettingsStore& s = *this->store;
    for (int v : {0, 1, -1, 12, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        ASSERT_TRUE(s.SetInt("k", v));
        // 555 is not among the tested values, so a lost write cannot pass by returning the
        // default.
        EXPECT_EQ(s.GetInt("k", 555), v);
    }
}

TYPED_TEST(SettingsStoreContract, FloatsRoundTripBitForBit) {
    SettingsStore& s = *this->store;
    const float cases[] = {12.0f,
                           0.1f,
                           -2.5f,
                           1e-30f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           -0.0f};
    for (float v : cases) {
        ASSERT_TRUE(s.SetFloat("f", v));
        float got = s.GetFloat("f", 99.0f);
        EXPECT_EQ(got, v);
        // 0.0f and -0.0f compare equal, so the line above would accept a lost sign; signbit tells
        // them apart.
        EXPECT_EQ(std::signbit(got), std::signbit(v)) << v;
    }
    // NaN never equals itself, so it cannot go through the loop's EXPECT_EQ and is checked with
    // isnan instead.
    ASSERT_TRUE(s.SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(s.GetFloat("f", 1.0f)));
}

TYPED_TEST(SettingsStoreContract, StringsRoundTripAnyBytes) {
    SettingsStore& s = *this->store;
    const std::string cases[] = {"", "plain", kSqlText, kQuotes, kUnicode, kWithNul, std::string(100000, 'x')};
    for (const std::string& v : cases) {
        ASSERT_TRUE(s.SetString("s", v));
        // The default differs from every case, including the empty string, so a stored empty value
        // is told apart from a missing key.
        EXPECT_EQ(s.GetString("s", "default"), v);
    }
}

TYPED_TEST(SettingsStoreContract, OddKeysAreKeysLikeAnyOther) {
    SettingsStore& s = *this->store;
    const std::string keys[] = {"", kSqlText, kQuotes, kUnicode, kWithNul, "a", "A"};
    int n = 0;
    // The keys get the numbers 1 to 7 in order, and all are written before any is read. If two
    // keys collided, the earlier would return the later number: "a" would read 7 instead of 6 if
    // case were ignored.
    for (const std::string& k : keys) ASSERT_TRUE(s.SetInt(k, ++n));
    n = 0;
    for (const std::string& k : keys) {
        EXPECT_TRUE(s.HasKey(k));
        EXPECT_EQ(s.GetInt(k, -1), ++n) << k;
    }
    // This key differs from kWithNul only after the NUL. A store that cut keys at the NUL would
    // look up "a", which exists, and wrongly report a match.
    EXPECT_FALSE(s.HasKey(std::string("a\0c", 3)));
}

// A key read as another type than it was written with reads as never written.
TYPED_TEST(SettingsStoreContract, ReadingAnotherTypeGivesTheDefault) {
    SettingsStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("i", 12));
    ASSERT_TRUE(s.SetFloat("f", 12.0f));
    ASSERT_TRUE(s.SetString("s", "12"));
    // The defaults differ from 12 in any form, so a store that converted between types would fail
    // here.
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("i", "def"), "def");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "def"), "def");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1.0f), -1.0f);
    // ... while the value itself is untouched.
    EXPECT_EQ(s.GetInt("i", 0), 12);
    EXPECT_EQ(s.GetFloat("f", 0.0f), 12.0f);
    EXPECT_EQ(s.GetString("s", ""), "12");
    for (const char* k : {"i", "f", "s"}) EXPECT_TRUE(s.HasKey(k)) << k;
}

TYPED_TEST(SettingsStoreContract, WritingAnotherTypeReplacesTheValue) {
    SettingsStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("k", 5));
    ASSERT_TRUE(s.SetString("k", "five"));
    EXPECT_EQ(s.GetString("k", ""), "five");
    // The int written first must be gone, not merely hidden behind the string: a key holds one
    // value of one type.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    ASSERT_TRUE(s.SetFloat("k", 5.5f));
    EXPECT_EQ(s.GetFloat("k", 0.0f), 5.5f);
    EXPECT_EQ(s.GetString("k", "none"), "none");
}

TYPED_TEST(SettingsStoreContract, DeleteKeyForgetsOnlyThatKey) {
    SettingsStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "2");
    s.DeleteKey("a");
    // Deleting a key that does not exist is a quiet no-op; the empty log checked at the end covers
    // this call too.
    s.DeleteKey("never-written");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 42), 42);
    EXPECT_EQ(s.GetString("b", ""), "2");
    ASSERT_TRUE(s.SetInt("a", 3));  // usable again after deletion
    EXPECT_EQ(s.GetInt("a", 0), 3);
    EXPECT_TRUE(Log::Captured().empty());
}

// ---- the SQLite file ------------------------------------------------------------------

class SettingsStoreSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    fs::path DbPath() const { return dir.path() / "settings.db"; }
    TempDir dir;
};

TEST_F(SettingsStoreSqlite, ValuesSurviveCloseAndReopen) {
    {
        // The inner scope destroys this store, closing the file, before a second one opens it. The
        // values below can then only come from disk.
        SqliteSettingsStore s(DbPath().string());
        ASSERT_TRUE(s.persistent());
        s.SetInt("Coin", 1234);
        s.SetInt("Neg", -77);
        // A whole number is the case where a float could most easily come back as an int, which
        // the GetInt check on this key looks for.
        s.SetFloat("Twelve", 12);
        s.SetFloat("Tenth", 0.1f);
        s.SetString(kSqlText, kSqlText);
        s.SetString("quotes", kQuotes);
        s.SetString("unicode", kUnicode);
        s.SetString("nul", kWithNul);
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
    }
    SqliteSettingsStore s(DbPath().string());
    ASSERT_TRUE(s.persistent());
    EXPECT_EQ(s.GetInt("Coin", 0), 1234);
    EXPECT_EQ(s.GetInt("Neg", 0), -77);
    EXPECT_EQ(s.GetFloat("Twelve", 0.0f), 12.0f);
    EXPECT_EQ(s.GetInt("Twelve", -1), -1);  // still a float after the trip
    EXPECT_EQ(s.GetFloat("Tenth", 0.0f), 0.1f);
    EXPECT_EQ(s.GetString(kSqlText, ""), kSqlText);
    EXPECT_EQ(s.GetString("quotes", ""), kQuotes);
    EXPECT_EQ(s.GetString("unicode", ""), kUnicode);
    EXPECT_EQ(s.GetString("nul", ""), kWithNul);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("unknown", 5), 5);
    EXPECT_TRUE(Log::Captured().empty());

    RawDb raw(DbPath());
    // Nine keys were written and "gone" was deleted, which leaves eight rows. It also shows that
    // reading "unknown" added none.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM settings"), "8");
}

TEST_F(SettingsStoreSqlite, EachWriteIsCommittedBeforeTheCallReturns) {
    SqliteSettingsStore s(DbPath().string());
    ASSERT_TRUE(s.SetInt("Coin", 5));
    RawDb other(DbPath());  // another connection sees only committed data
    EXPECT_EQ(other.Text("SELECT value FROM settings WHERE key = 'Coin'"), "5");
    ASSERT_TRUE(s.SetString("Name", "zed"));
    EXPECT_EQ(other.Text("SELECT value FROM settings WHERE key = 'Name'"), "zed");
    s.DeleteKey("Coin");
    EXPECT_EQ(other.Text("SELECT count(*) FROM settings WHERE key = 'Coin'"), "0");
    // WAL mode is recorded in the database file, so a second connection sees the mode the store
    // chose.
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SettingsStoreSqlite, AFailedWriteReturnsFalseLogsOnceAndKeepsTheOldValue) {
    SqliteSettingsStore s(DbPath().string());
    ASSERT_TRUE(s.SetInt("Coin", 5));
    RawDb other(DbPath());
    // BEGIN IMMEDIATE takes the lock at once; a plain BEGIN would wait until its first write and
    // leave the store free to succeed.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
    Log::ClearCaptured();
    EXPECT_FALSE(s.SetInt("Coin", 6));
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("write of 'Coin' failed"));
    EXPECT_EQ(s.GetInt("Coin", 0), 5);  // readers are not blocked in WAL mode
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // The same store object writes again once the lock is gone, so one failed write must not leave
    // it unusable or switch it to another state.
    EXPECT_TRUE(s.SetInt("Coin", 7));
    EXPECT_EQ(s.GetInt("Coin", 0), 7);
}

// One way of damaging a database: make puts the bad file at the given path. name becomes part of
// the test's name, so it may hold only letters, digits and underscores.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// mt19937 gives the same sequence for the same seed on every platform, so a failing case can be
// repeated. Different seeds give the tests distinct contents to compare.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xff);
    return out;
}

// The store is closed before the file is measured, because closing the last connection moves the
// WAL contents into the main file. The function returns void because ASSERT_GT requires it.
void MakeTruncatedDb(const fs::path& p) {
    {
        SqliteSettingsStore s(p.string());
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    auto size = fs::file_size(p);
    // 300 values of 200 bytes are 60000 bytes, well above this limit of 32768, so half the file
    // still leaves many pages to cut through.
    ASSERT_GT(size, 8u * 4096u);
    // The first half keeps a valid header while pages it refers to are missing, so the damage
    // cannot be found by looking at the header alone.
    fs::resize_file(p, size / 2);
}

// In the header case the length 16 includes the closing NUL of the SQLite signature; with 4080
// random bytes the file comes to 4096.
const CorruptCase kCorruptCases[] = {
    {"RandomBytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 1)); }},
    {"RandomBytesAfterSqliteHeader",
     [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2)); }},
    {"PlainText", [](const fs::path& p) { WriteBytes(p, "Coin=12\nName=zed\n"); }},
    {"TruncatedDatabase", MakeTruncatedDb},
    // Another program's database with a "settings" table is not damaged: it is left alone
    // (see the fault table in store_fault_test.cpp).
};

class SettingsStoreCorrupt : public SettingsStoreSqlite, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsStoreCorrupt, FileIsMovedAsideIntactAndAFreshStoreWorks) {
    GetParam().make(DbPath());
    // The bytes are read before any store opens the path, to have something to compare the moved
    // file with.
    const std::string original = ReadBytes(DbPath());
    ASSERT_FALSE(original.empty());
    // MakeTruncatedDb opens a store of its own, so the log is cleared here to count only what the
    // next open reports.
    Log::ClearCaptured();

    {
        SqliteSettingsStore s(DbPath().string());
        EXPECT_TRUE(s.persistent());
        EXPECT_TRUE(Log::Contains("moved aside")) << "no log line about the bad file";
        EXPECT_EQ(Log::Captured().size(), 1u);
        // "key1" was written in the truncated case, so getting the default shows that the new
        // store starts empty and does not carry over old rows.
        EXPECT_EQ(s.GetString("key1", "fresh"), "fresh");
        ASSERT_TRUE(s.SetInt("Coin", 9));
    }
    std::vector<fs::path> aside = AsideFiles(dir.path(), "settings.db");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadBytes(aside[0]), original)) << "the bad file must be kept as it was";
    EXPECT_TRUE(Log::Contains(aside[0].string()));

    // The second open must find an ordinary database: the value is there, nothing more is logged
    // and nothing else is moved.
    Log::ClearCaptured();
    SqliteSettingsStore reopened(DbPath().string());
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.GetInt("Coin", 0), 9);
    EXPECT_TRUE(Log::Captured().empty());
}

// The lambda names each test after its case instead of the default index, so a failure shows which
// kind of damage caused it.
INSTANTIATE_TEST_SUITE_P(SettingsStoreFiles, SettingsStoreCorrupt, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreSqlite, StaleWalOfACorruptFileGoesAsideWithIt) {
    WriteBytes(DbPath(), RandomBytes(4096, 3));
    const std::string wal = RandomBytes(1000, 4);
    // SQLite pairs a database with a "-wal" file by name alone. One left behind would sit beside
    // the fresh database as if it belonged to it.
    WriteBytes(dir.path() / "settings.db-wal", wal);
    SqliteSettingsStore s(DbPath().string());
    ASSERT_TRUE(s.persistent());
    std::vector<fs::path> aside = AsideFiles(dir.path(), "settings.db");
    ASSERT_EQ(aside.size(), 1u);
    // The WAL keeps its suffix after the new name of the database, so the two still match as a
    // pair.
    EXPECT_TRUE(SameBytes(ReadBytes(aside[0].string() + "-wal"), wal));
    EXPECT_TRUE(s.SetInt("Coin", 1));
    EXPECT_EQ(s.GetInt("Coin", 0), 1);
}

TEST_F(SettingsStoreSqlite, SecondCorruptionInTheSameSecondKeepsBothFiles) {
    WriteBytes(DbPath(), RandomBytes(4096, 5));
    { SqliteSettingsStore s(DbPath().string()); }
    // The first open left a good database at this path; overwriting it gives the second open a new
    // bad file while the first one is still in the folder.
    WriteBytes(DbPath(), RandomBytes(4096, 6));
    { SqliteSettingsStore s(DbPath().string()); }
    std::vector<std::string> contents;
    for (const fs::path& p : AsideFiles(dir.path(), "settings.db")) contents.push_back(ReadBytes(p));
    ASSERT_EQ(contents.size(), 2u);
    // Listing order is unspecified, so the test only asks that the two differ. Had the second move
    // reused the first name, one file would be left and the size check would fail.
    EXPECT_NE(contents[0], contents[1]);
}

TEST_F(SettingsStoreSqlite, UnwritableLocationFallsBackToMemory) {
    const fs::path notADir = dir.path() / "plainfile";
    WriteBytes(notADir, "keep me");
    // The first path has a plain file where a folder is needed; the second lies in folders that do
    // not exist, and the store does not create them.
    const fs::path cases[] = {notADir / "settings.db", dir.path() / "missing" / "dir" / "settings.db"};
    for (const fs::path& p : cases) {
        Log::ClearCaptured();
        SqliteSettingsStore s(p.string());
        EXPECT_FALSE(s.persistent()) << p;
        EXPECT_TRUE(Log::Contains("in memory")) << p;
        EXPECT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(s.GetInt("Coin", 3), 3);
        // Writes succeed in the memory fallback as well, so a true result does not mean the value
        // reached disk; persistent() tells the difference.
        EXPECT_TRUE(s.SetInt("Coin", 4));
        EXPECT_EQ(s.GetInt("Coin", 3), 4);
        EXPECT_TRUE(s.SetString("Name", kUnicode));
        EXPECT_EQ(s.GetString("Name", ""), kUnicode);
    }
    // The plain file in the way is neither changed nor moved aside: failing to open a path is not
    // treated as corruption.
    EXPECT_EQ(ReadBytes(notADir), "keep me");
    EXPECT_TRUE(AsideFiles(dir.path(), "plainfile").empty());
}

// A good file held by another process must be left alone, not taken for corrupt.
TEST_F(SettingsStoreSqlite, LockedFileIsNotMovedAside) {
    {
        RawDb raw(DbPath());
        // The table is created by hand so that the file is a good database in SQLite's default
        // rollback-journal mode, not the WAL mode a store would have set.
        ASSERT_EQ(raw.Exec("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                           "NOT NULL, value) WITHOUT ROWID"),
                  SQLITE_OK);
    }
    RawDb holder(DbPath());
    // Outside WAL mode an exclusive transaction blocks readers too, so the store cannot even look
    // at the file, let alone judge its contents.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(holder.Exec("INSERT INTO settings VALUES ('Coin', 1, 5)"), SQLITE_OK);
    {
        SqliteSettingsStore s(DbPath().string());
        EXPECT_FALSE(s.persistent());
        EXPECT_TRUE(Log::Contains("in memory"));
    }
    EXPECT_TRUE(AsideFiles(dir.path(), "settings.db").empty());
    ASSERT_EQ(holder.Exec("COMMIT"), SQLITE_OK);
    // With the lock released, a new store opens the same file and finds the holder's row, so the
    // earlier fallback left the data untouched.
    SqliteSettingsStore s(DbPath().string());
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.GetInt("Coin", 0), 5);
}

// ---- process-wide store and its path --------------------------------------------------

TEST(SettingsStoreGlobal, StoreIsMemoryUntilSetAndComesBackWhenCleared) {
    Store().SetInt("GlobalProbe", 11);
    EXPECT_EQ(Store().GetInt("GlobalProbe", 0), 11);
    MemorySettingsStore mine;
    SetStore(&mine);
    EXPECT_EQ(&Store(), &mine);
    // The new store starts without the probe value, so setting a store does not copy values over
    // from the one it replaces.
    EXPECT_EQ(Store().GetInt("GlobalProbe", 0), 0);
    Store().SetInt("GlobalProbe", 22);
    EXPECT_EQ(mine.GetInt("GlobalProbe", 0), 22);
    // SetStore was given the address of a local, so it must be cleared before mine goes out of
    // scope, or Store() would refer to a destroyed object.
    SetStore(nullptr);
    EXPECT_NE(&Store(), &mine);
    EXPECT_EQ(Store().GetInt("GlobalProbe", 0), 11);
    // The default store outlives this test, so the probe key is removed to keep it from showing up
    // in later tests.
    Store().DeleteKey("GlobalProbe");
}

TEST(SettingsStoreGlobal, DefaultPathIsInThePreferenceFolder) {
    Log::SetEcho(false);
    TempDir dir;
    // Declared after dir, so the variable is restored before the folder it names is deleted.
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().string());
    std::string path = DefaultStorePath();
    fs::path expected = dir.path() / "Knockabout" / "Knockabout" / "settings.db";
    // Both sides are normalised so that a doubled separator or similar difference in spelling does
    // not fail the comparison.
    EXPECT_EQ(fs::path(path).lexically_normal(), expected.lexically_normal());
    // Only the temporary folder existed before the call, so DefaultStorePath must have made the
    // two levels below it. The SQLite store needs that, as it does not create missing folders.
    EXPECT_TRUE(fs::is_directory(expected.parent_path()));
    SqliteSettingsStore s(path);
    EXPECT_TRUE(s.persistent());
}

TEST(SettingsStoreGlobal, DefaultPathFallsBackToTheCurrentDirectory) {
    Log::SetEcho(false);
    Log::ClearCaptured();
    // Both variables have to be unset, since HOME is the usual starting point for the data folder
    // when XDG_DATA_HOME is missing.
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    std::string path = DefaultStorePath();
    // Only the path is compared; no store is opened on it here.
    EXPECT_EQ(fs::path(path), fs::current_path() / "settings.db");
    EXPECT_TRUE(Log::Contains("no preference folder"));
}

}  // namespace
}  // namespace ka
