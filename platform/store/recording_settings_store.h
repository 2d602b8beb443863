// SPDX-License-Identifier: MIT
#pragma once
// A settings store in front of another that notes, the first time each key is touched,
// what the key held then. The notes are the stored state a run depended on: a replay
// starts from them in memory and so takes the same menu paths without the player's
// progress ever being read or written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/settings_store.h"

namespace ka {

/// What one key held when a run first touched it.
struct StoredValue {
    enum class Type { None, Int, Float, String };
    std::string key;
    Type type = Type::None;  // None: the key was not there
    int i = 0;
    float f = 0.0f;
    std::string s;
};

class RecordingSettingsStore final : public SettingsStore {
public:
    /// Every call goes on to `inner`, which must outlive this store.
    explicit RecordingSettingsStore(SettingsStore& inner) : m_inner(inner) {}

    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    std::optional<int> AddInt(std::string_view key, int delta, int def) override;
    bool writesReachDisk() const override { return m_inner.writesReachDisk(); }
    std::string resetFileAside() const override { return m_inner.resetFileAside(); }
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    /// The keys touched so far, in the order they were first touched, with what they held.
    const std::vector<StoredValue>& firstValues() const { return m_first; }

private:
    void Note(std::string_view key) const;
    SettingsStore& m_inner;
    mutable std::vector<StoredValue> m_first;
    mutable std::vector<std::string> m_seen;  // sorted, for the lookup
};

/// Reads what `key` holds in `store` (its type found by the store's own typed reads).
StoredValue ReadStoredValue(const SettingsStore& store, std::string_view key);
/// Writes `value` into `store` (nothing for a key that was not there).
void WriteStoredValue(SettingsStore& store, const StoredValue& value);

}  // namespace ka
