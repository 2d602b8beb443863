#pragma once
// The table of named texts every screen shows, loaded from assets/Strings: the default
// file, then the player's language over it, then composites built from both.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

class StringResourceManager {
public:
    std::map<std::string, std::string, std::less<>> strings;
    std::vector<std::string> stringKeys;

    /// Loads "Strings/strings" (empty code) or "Strings/strings-<code>" over the table.
    bool LoadStrings(std::string_view langIsoCode, bool loadComposites);
    void LoadComposites();
    void ClearStrings();
    bool ContainsString(std::string_view key) const;
    /// The text for `key`, or "[key]" when the table has none.
    std::string GetString(std::string_view key) const;
};

/// The scene-independent access point to the one table.
class ResourceManager {
public:
    /// The live table; filled by Init.
    static StringResourceManager stringResources;
    /// Loads the default texts and the texts of `langIsoCode` ("" for English only).
    static void Init(std::string_view langIsoCode);
    static std::string GetString(std::string_view key) { return stringResources.GetString(key); }
};

/// Shorthand for screens: the player-visible text for `key`.
inline std::string Tr(std::string_view key) { return ResourceManager::GetString(key); }

}  // namespace ka
