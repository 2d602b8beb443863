// SPDX-License-Identifier: MIT
#include "platform/store/settings_store.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "platform/store/memory_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/util/log.h"

namespace ka {
namespace {
// Settles where the player's settings live, opens a store there and holds the one pointer through
// which game code reaches it. Opening and installing are separate steps: OpenPlayerStore hands its
// caller an owned store, and Store() does not return it until SetStore is given its address. A
// folder that cannot be made yields a memory store, not null.
constexpr const char* kStoreFileName = "settings.db";

// Returns a reference so that SetStore can assign through it.
SettingsStore*& CurrentStore() {
    static SettingsStore* current = nullptr;
    return current;
}
}  // namespace

std::optional<int> SettingsStore::AddInt(std::string_view key, int delta, int def) {
    // With 2147483600 stored, adding 100 writes and returns 2147483647.
    int value = SaturatingAdd(GetInt(key, def), delta);
    if (!SetInt(key, value)) return std::nullopt;
    return value;
}

std::unique_ptr<SettingsStore> OpenPlayerStore(const std::string& dataDir) {
    if (dataDir.empty()) return std::make_unique<SqliteSettingsStore>(DefaultStorePath());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The second test catches a path that exists but is no folder while `ec` stays clear.
    if (ec || !std::filesystem::is_directory(dataDir)) {
        Log::Error("settings: cannot create the data folder " + dataDir + " (" +
                   (ec ? ec.message() : std::string("a file of that name is in the way")) +
                   "); keeping settings in memory for this run");
        return std::make_unique<MemorySettingsStore>(MemorySettingsStore::Role::DiskFallback);
    }
    return std::make_unique<SqliteSettingsStore>((std::filesystem::path(dataDir) / kStoreFileName).string());
}

std::string PlayerDataDir(const std::string& override) {
    if (!override.empty()) return override;
    // Without an override this can create the preference folder or log a warning, as
    // DefaultStorePath does.
    return std::filesystem::path(DefaultStorePath()).parent_path().string();
}

std::string DefaultStorePath() {
    if (char* pref = SDL_GetPrefPath("Knockabout", "Knockabout")) {
        std::string path = std::string(pref) + kStoreFileName;  // SDL ends it with a separator
        // SDL allocated the string for the caller, so it is freed once copied.
        SDL_free(pref);
        return path;
    }
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    std::string path = ec ? std::string(kStoreFileName) : (cwd / kStoreFileName).string();
    Log::Warning("settings: no preference folder (" + std::string(SDL_GetError()) + "); using " + path);
    return path;
}

SettingsStore& Store() {
    // Values written here before SetStore are not carried over to the new store.
    static MemorySettingsStore fallback;
    SettingsStore* current = CurrentStore();
    return current ? *current : fallback;
}

void SetStore(SettingsStore* store) { CurrentStore() = store; }

}  // namespace ka
