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

    /// True when `key` holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes `key`; nothing happens for a key that is not there.
    virtual void DeleteKey(std::string_view key) = 0;
};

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
