#pragma once
// The player's settings on disk: one SQLite file, WAL journal, synchronous=FULL, each write
// committed in its own transaction before the call returns, so a crash or a killed app
// never loses a coin that was already counted.
//
// Opening never fails the game: a file that is corrupt, is not a database, or cannot be
// opened is renamed aside ("<name>.corrupt-<UTC time>", nothing is deleted) and a fresh file
// takes its place; when even that fails the store runs from memory for the session. Each
// step is one log line.
#include <memory>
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

    /// False when the store fell back to memory and nothing written will outlive the process.
    bool persistent() const { return m_db != nullptr; }
    /// The database path given at construction.
    const std::string& path() const { return m_path; }

    struct Db;  // opaque; named here only so the .cpp's helpers can take it

private:
    std::string m_path;
    std::unique_ptr<Db> m_db;
    MemorySettingsStore m_fallback;
};

}  // namespace ka
