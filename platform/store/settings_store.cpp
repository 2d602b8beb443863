/*
 * Chooses the default database path and holds the process-wide store pointer, which Store reads
 * afresh on each call, so SetStore takes effect from the next one.
 */
#include "platform/store/settings_store.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "platform/store/memory_settings_store.h"
#include "platform/util/log.h"

namespace ka {
namespace {
constexpr const char* kStoreFileName = "settings.db";

SettingsStore*& CurrentStore() {
    static SettingsStore* current = nullptr;
    return current;
}
}  // namespace

std::string DefaultStorePath() {
    if (char* pref = SDL_GetPrefPath("Knockabout", "Knockabout")) {
        std::string path = std::string(pref) + kStoreFileName;  // SDL ends it with a separator
        SDL_free(pref);
        return path;
    }
    // With the error_code overload a failed lookup does not throw; the bare file name then serves
    // as a relative path.
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    std::string path = ec ? std::string(kStoreFileName) : (cwd / kStoreFileName).string();
    Log::Warning("settings: no preference folder (" + std::string(SDL_GetError()) + "); using " +
                 path);
    return path;
}

SettingsStore& Store() {
    // Lives on while another store is current, so values written here earlier are back after
    // SetStore(nullptr); nothing is copied across.
    static MemorySettingsStore fallback;
    SettingsStore* current = CurrentStore();
    return current ? *current : fallback;
}

void SetStore(SettingsStore* store) { CurrentStore() = store; }

}  // namespace ka
