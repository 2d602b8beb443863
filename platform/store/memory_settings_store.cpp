// SPDX-License-Identifier: MIT
#include "platform/store/memory_settings_store.h"

namespace ka {

// Settings live in an ordered map from key to a variant of int, float or string. Typed reads go
// through Find, which yields a pointer only when the key exists and holds exactly the type asked
// for, so a getter returns its default for a missing key and for another type alike. Writes go
// through Put, which replaces value and type together.
template <class T>
const T* MemorySettingsStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : std::get_if<T>(&it->second);
}

// The lookup works on the view itself; a std::string key is built only for a new key.
void MemorySettingsStore::Put(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

int MemorySettingsStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float MemorySettingsStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

bool MemorySettingsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
    return true;
}

bool MemorySettingsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
    return true;
}

bool MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
    return true;
}

std::optional<int> MemorySettingsStore::AddInt(std::string_view key, int delta, int def) {
    // A key that is missing or holds a float or string counts as def, so def 10 and delta 5 leave
    // the int 15.
    int value = SaturatingAdd(GetInt(key, def), delta);
    Put(key, value);
    return value;
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return m_values.contains(key); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

}  // namespace ka
