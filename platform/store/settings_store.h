// SPDX-License-Identifier: MIT
#pragma once
// The settings store: small typed values by key (coins, unlocked arenas, options) kept
// across runs. Reads take a default; writes are durable before they return.
//
// Each key keeps the type it was last written with. Reading it as another type gives the
// caller's default, the same as a key never written: an int "Coin" is never silently
// reinterpreted as a float or a string, so a type slip in game code shows up as a default
// instead of a plausible-looking wrong number.
//
// Stores are used from the main thread only.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ka {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// Int stored under `key`; `def` when the key was never written or holds another type.
    virtual int GetInt(std::string_view key, int def) const = 0;
    /// Float stored under `key`; `def` when the key was never written or holds another type.
    virtual float GetFloat(std::string_view key, float def) const = 0;
    /// String stored under `key`; `def` when the key was never written or holds another type.
    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;

    /// Stores an int (replacing any value and type under `key`); false and one log line
    /// when it could not be stored.
    virtual bool SetInt(std::string_view key, int value) = 0;
    /// Stores a float (replacing any value and type under `key`); false and one log line
    /// when it could not be stored.
    virtual bool SetFloat(std::string_view key, float value) = 0;
    /// Stores a string (any bytes; replacing any value and type under `key`); false and one
    /// log line when it could not be stored.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    /// Adds `delta` to the int under `key` (`def` when never written or of another type),
    /// clamped to the int range, as one step no other writer can split: two games adding
    /// coins to one store end with both sums. The new value, or nothing (and one log line)
    /// when it could not be stored. The base version is a read and a write, enough for a
    /// store only this process sees.
    virtual std::optional<int> AddInt(std::string_view key, int delta, int def);

    /// False while this run's writes do not reach lasting storage (the store fell back to
    /// memory, the file is read-only, or a write failed and has not been redone since).
    /// A store that never meant to outlive the process says true.
    virtual bool writesReachDisk() const { return true; }
    /// Once a damaged file was moved aside on opening: where the old file now lies.
    virtual std::string resetFileAside() const { return {}; }

    /// True when `key` holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes `key`; nothing happens for a key that is not there.
    virtual void DeleteKey(std::string_view key) = 0;
};

/// `a + b` clamped to the int range: stored sums stop at the end instead of wrapping round.
constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

/// Opens the player's store in `dataDir` (created with its parents when missing), or at
/// DefaultStorePath() when `dataDir` is empty. A folder that cannot be created is one log
/// line naming it, and the store then keeps this run's settings in memory.
std::unique_ptr<SettingsStore> OpenPlayerStore(const std::string& dataDir);

/// The player's data folder: `override` when not empty (KNOCKABOUT_DATA_DIR), else the
/// folder of DefaultStorePath(). Other files of the player's (the analytics log) go there.
std::string PlayerDataDir(const std::string& override = "");

/// Where the player's settings database lives: the SDL preference folder
/// ("Knockabout/Knockabout", created if missing) + "settings.db", or the current directory
/// with a log line when there is none. Callable before SDL_Init.
std::string DefaultStorePath();

/// The process-wide store game code reads and writes (main thread only). Until SetStore is
/// called it is a private in-memory store.
SettingsStore& Store();
/// Makes `store` the current one; not owned, and it must outlive its use as current.
/// Null goes back to the private in-memory store.
void SetStore(SettingsStore* store);

}  // namespace ka
