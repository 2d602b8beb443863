// SPDX-License-Identifier: MIT
#pragma once
// The table of named texts every screen shows, loaded from assets/Strings: the default
// file, then the player's language over it, then composites built from both.
#include <array>
#include <concepts>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"

namespace ka {

/// One argument of a formatted text, already turned into its text.
struct FormatArg {
    std::string text;
    FormatArg(std::string_view s) : text(s) {}
    FormatArg(const char* s) : text(s ? s : "") {}
    FormatArg(const std::string& s) : text(s) {}
    FormatArg(bool b) : text(b ? "True" : "False") {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T n) : text(std::to_string(n)) {}
    FormatArg(double x);
    FormatArg(float x) : FormatArg(static_cast<double>(x)) {}
};

/// Replaces every "{n}" (n a decimal index) in `format` by args[n]. Anything else,
/// including "{n}" with no such argument and lone braces, stays as written.
std::string FormatText(std::string_view format, std::span<const FormatArg> args);

/// Undoes the backslash escapes of a text file value: \n \t \r \f \v \a \b \e, \xHH,
/// \uHHHH (written as UTF-8), up to three octal digits, \cX (control X); a backslash before
/// any other character keeps that character, and a backslash at the very end stays.
std::string UnescapeText(std::string_view text);

class StringResourceManager {
public:
    std::map<std::string, std::string, std::less<>> strings;
    /// Keys of the most recently loaded string file, in file order.
    std::vector<std::string> stringKeys;
    /// Language codes with a file ("" for the default one); built on first request.
    std::optional<std::vector<std::string>> providedIsoCodes;
    /// Entry i is "{i}", what a placeholder with position i + 1 becomes.
    static std::array<std::string, 20> placeHolderGroups;

    /// Loads "Strings/strings" (empty code) or "Strings/strings-<code>" over the table.
    /// A code with a region ("zh-rTW") falls back to the part before its last "-". False
    /// when no file was found or it was not readable XML; the table keeps what it had.
    bool LoadStrings(std::string_view langIsoCode, bool loadComposites);
    /// Builds the entries of "Strings/composites": each "{{key}}" becomes that key's text
    /// ("[key]" for a key the table lacks); later composites may use earlier ones.
    void LoadComposites();
    /// The parsing half of LoadStrings and LoadComposites, for text already read; `source`
    /// only names it in log lines.
    bool LoadStringText(std::string_view text, std::string_view source);
    void LoadCompositeText(std::string_view text, std::string_view source);
    void ClearStrings();
    const std::vector<std::string>& GetStringKeys() const { return stringKeys; }
    bool ContainsString(std::string_view key) const;

    /// The text for `key` with its placeholders turned into "{0}", "{1}" ...; "[key]" when
    /// the table has none.
    std::string GetString(std::string_view key) const;
    std::string GetString(std::string_view key, const FormatArg& a0) const;
    std::string GetString(std::string_view key, const FormatArg& a0, const FormatArg& a1) const;
    std::string GetString(std::string_view key, const FormatArg& a0, const FormatArg& a1, const FormatArg& a2) const;
    std::string GetString(std::string_view key, std::span<const FormatArg> args) const;

    /// "%1$s" -> "{0}", "%2$d" -> "{1}" ... for positions 1 to 20; other "%" runs stay.
    static std::string ConvertPlaceHolders(std::string_view text);

    /// "" then every code of the language table that has a file, in table order.
    const std::vector<std::string>& GetProvidedIsoCodes();
    /// The code for an English language name ("French" -> "fr"); "en" for any other name.
    static std::string GetISOCodeFromLanguage(std::string_view language);
    static std::string GetISOCodeFromSystemLanguage();
};

/// The scene behaviour that fills the one table when it starts, and static access to it.
class ResourceManager : public Behaviour {
public:
    /// Language to load instead of the system's, honoured in debug builds.
    std::string debugIsoCode;

    /// The live table. Filled by Start or Init; the first lookup before either loads the
    /// default (English) texts, so tests and tools see real texts.
    static StringResourceManager stringResources;

    void Start() override;

    /// A fresh table with the default texts, then those of `langIsoCode` ("" for English
    /// only).
    static void Init(std::string_view langIsoCode);
    /// The language every later start uses instead of the system's (the command line's
    /// --lang); an empty code goes back to the system language.
    static void SetLanguageOverride(std::string_view langIsoCode);
    static const std::string& LanguageOverride();

    static const std::vector<std::string>& GetStringKeys() { return Table().GetStringKeys(); }
    static std::string GetString(std::string_view key) { return Table().GetString(key); }
    static std::string GetString(std::string_view key, const FormatArg& a0) { return Table().GetString(key, a0); }
    static std::string GetString(std::string_view key, const FormatArg& a0, const FormatArg& a1) {
        return Table().GetString(key, a0, a1);
    }
    static std::string GetString(std::string_view key, const FormatArg& a0, const FormatArg& a1, const FormatArg& a2) {
        return Table().GetString(key, a0, a1, a2);
    }
    static std::string GetString(std::string_view key, std::span<const FormatArg> args) {
        return Table().GetString(key, args);
    }

private:
    static StringResourceManager& Table();
    static bool s_loaded;
};

/// Shorthand for screens: the player-visible text for `key`.
inline std::string Tr(std::string_view key) { return ResourceManager::GetString(key); }
/// The text for `key` with its placeholders filled by `args` in order.
template <class... Args>
std::string Tr(std::string_view key, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return ResourceManager::GetString(key, std::span<const FormatArg>(list));
}

}  // namespace ka
