// SPDX-License-Identifier: MIT
#include "platform/store/recording_settings_store.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ka {

// Settings calls on a key pass to an inner store only after Note has saved what the key held, so a
// write cannot hide the earlier value. ReadStoredValue finds the type by probing with pairs of
// defaults, and WriteStoredValue puts such a saved value into a store.
StoredValue ReadStoredValue(const SettingsStore& store, std::string_view key) {
    StoredValue v;
    v.key = std::string(key);
    if (!store.HasKey(key)) return v;
    // A key of another type reads as the default, so two different defaults agree only
    // for the type the key holds.
    if (int a = store.GetInt(key, INT_MIN), b = store.GetInt(key, INT_MAX); a == b) {
        // A stored 7 reads as 7 both times, while a string key gives INT_MIN and INT_MAX and falls
        // through.
        v.type = StoredValue::Type::Int;
        v.i = a;
        return v;
    }
    float fa = store.GetFloat(key, -1.0f), fb = store.GetFloat(key, 1.0f);
    // Comparing bytes rather than using == lets a stored NaN, which never equals itself, still
    // count as a float.
    if (std::memcmp(&fa, &fb, sizeof fa) == 0) {
        v.type = StoredValue::Type::Float;
        v.f = fa;
        return v;
    }
    std::string sa = store.GetString(key,
                                     "\x01"
                                     "a"),
                sb = store.GetString(key,
                                     "\x01"
                                     "b");
    if (sa == sb) {
        v.type = StoredValue::Type::String;
        v.s = sa;
    }
    return v;
}

void WriteStoredValue(SettingsStore& store, const StoredValue& v) {
    switch (v.type) {
        case StoredValue::Type::Int:
            store.SetInt(v.key, v.i);
            break;
        case StoredValue::Type::Float:
            store.SetFloat(v.key, v.f);
            break;
        case StoredValue::Type::String:
            store.SetString(v.key, v.s);
            break;
        case StoredValue::Type::None:
            // None stands for an absent key, so a value already in the target store is removed.
            store.DeleteKey(v.key);
            break;
    }
}

void RecordingSettingsStore::Note(std::string_view key) const {
    // One search over the sorted list serves both as the duplicate check and as the insertion
    // point that keeps it sorted; m_first keeps the order of first touch.
    auto at = std::lower_bound(m_seen.begin(), m_seen.end(), key);
    if (at != m_seen.end() && *at == key) return;
    m_seen.insert(at, std::string(key));
    m_first.push_back(ReadStoredValue(m_inner, key));
}

int RecordingSettingsStore::GetInt(std::string_view key, int def) const {
    Note(key);
    return m_inner.GetInt(key, def);
}
float RecordingSettingsStore::GetFloat(std::string_view key, float def) const {
    Note(key);
    return m_inner.GetFloat(key, def);
}
std::string RecordingSettingsStore::GetString(std::string_view key, std::string_view def) const {
    Note(key);
    return m_inner.GetString(key, def);
}
bool RecordingSettingsStore::SetInt(std::string_view key, int value) {
    Note(key);
    return m_inner.SetInt(key, value);
}
bool RecordingSettingsStore::SetFloat(std::string_view key, float value) {
    Note(key);
    return m_inner.SetFloat(key, value);
}
bool RecordingSettingsStore::SetString(std::string_view key, std::string_view value) {
    Note(key);
    return m_inner.SetString(key, value);
}
std::optional<int> RecordingSettingsStore::AddInt(std::string_view key, int delta, int def) {
    // Noted before the add: an absent key with def 10 and delta 5 is recorded as None, not 15.
    Note(key);
    return m_inner.AddInt(key, delta, def);
}
bool RecordingSettingsStore::HasKey(std::string_view key) const {
    // A presence check alone also records the key, with type None if it is absent.
    Note(key);
    return m_inner.HasKey(key);
}
void RecordingSettingsStore::DeleteKey(std::string_view key) {
    Note(key);
    m_inner.DeleteKey(key);
}

}  // namespace ka
