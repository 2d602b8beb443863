// SPDX-License-Identifier: MIT
#pragma once
// A settings store that lives only as long as the object: the headless test world, the
// simulator, and the fallback when no database can be opened.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/settings_store.h"

namespace ka {

class MemorySettingsStore final : public SettingsStore {
public:
    /// What the store stands for: a store of its own (tests, the simulator), or the stand-in
    /// for a disk store that could not be opened, which then says its writes do not last.
    enum class Role { Own, DiskFallback };
    explicit MemorySettingsStore(Role role = Role::Own) : m_role(role) {}

    /// Value semantics of SettingsStore; writes always succeed.
    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::optional<int> AddInt(std::string_view key, int delta, int def) override;
    bool writesReachDisk() const override { return m_role == Role::Own; }

    /// Removes every key.
    void Clear() { m_values.clear(); }

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_values;
    Role m_role;
};

}  // namespace ka
