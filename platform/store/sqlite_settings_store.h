// SPDX-License-Identifier: MIT
#pragma once
// The player's settings on disk: one SQLite file, WAL journal, synchronous=FULL, each write
// committed in its own transaction before the call returns, so a crash or a killed app
// never loses a coin that was already counted.
//
// Opening never fails the game and never throws away what might be good:
// - a leftover journal of a crashed run is recovered by SQLite on a normal open;
// - only a file SQLite reports as not a database or as damaged (after a full integrity
//   check) is renamed aside ("<name>.corrupt-<UTC time>[-n]", with its journals, nothing
//   deleted); the values still readable in it are carried over into the fresh file;
// - another program's database (no schema marker of ours) is left alone and the store
//   keeps a file of its own beside it;
// - anything else (read-only, unreadable, full disk, locked, a FIFO or other non-file)
//   leaves the file exactly as it is and the store runs from memory for the session,
//   starting from the values it could still read.
// Each step is one log line.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"

namespace ka {

class SqliteSettingsStore final : public SettingsStore {
public:
    /// Opens (or creates) the database at `path`; see the class comment for what happens to
    /// a bad file. Main thread only, like every method here.
    explicit SqliteSettingsStore(std::string path);
    /// Closes the database (its WAL is checkpointed into the main file).
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    /// One UPSERT statement: atomic against other connections to the same file.
    std::optional<int> AddInt(std::string_view key, int delta, int def) override;
    bool writesReachDisk() const override { return m_db != nullptr && m_unsaved.empty(); }
    std::string resetFileAside() const override { return m_resetAside; }

    /// False when the store fell back to memory and nothing written will outlive the process.
    bool persistent() const { return m_db != nullptr; }
    /// The file the store actually uses: path(), or the file beside it when path() holds
    /// another program's database.
    const std::string& filePath() const { return m_file; }
    /// The database path given at construction.
    const std::string& path() const { return m_path; }

    struct Db;  // opaque; named here only so the .cpp's helpers can take it

private:
    bool OpenAt(const std::string& file, bool mayGoBeside);
    void FallBackToMemory(const std::string& file, const std::string& reason);
    template <class F>
    bool Commit(std::string_view key, const char* what, F&& step);

    std::string m_path;
    std::string m_file;
    std::string m_resetAside;
    std::set<std::string, std::less<>> m_unsaved;  // keys whose last write did not land
    std::unique_ptr<Db> m_db;
    MemorySettingsStore m_fallback;
};

}  // namespace ka
