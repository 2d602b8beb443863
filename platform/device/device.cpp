// SPDX-License-Identifier: MIT
#include "platform/device/device.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>
#include <SDL_locale.h>
#include <SDL_misc.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/util/log.h"

namespace ka {
namespace {

// Answers questions about the host system and passes links and text out to it. A language goes
// from SDL's locales, or LANG when those give no known name, through LanguageNameForLocale to a
// table search in LanguageNameForCode. OpenUrl checks and encodes a link, remembers it, then logs
// it or gives it to SDL; SetClipboardText likewise remembers its text before trying the system.
// Environment variables can turn off the network answer, the opener and the system clipboard. The
// remembered values are plain globals without a lock.
struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// ISO 639-1 codes (and the old or three-letter forms some systems still report).
constexpr std::array kLanguages{
    LanguageCode{"af", "Afrikaans"},  LanguageCode{"ar", "Arabic"},    LanguageCode{"be", "Belarusian"},
    LanguageCode{"bg", "Bulgarian"},  LanguageCode{"bn", "Bengali"},   LanguageCode{"ca", "Catalan"},
    LanguageCode{"cs", "Czech"},      LanguageCode{"da", "Danish"},    LanguageCode{"de", "German"},
    LanguageCode{"el", "Greek"},      LanguageCode{"en", "English"},   LanguageCode{"es", "Spanish"},
    LanguageCode{"et", "Estonian"},   LanguageCode{"eu", "Basque"},    LanguageCode{"fa", "Persian"},
    LanguageCode{"fi", "Finnish"},    LanguageCode{"fil", "Filipino"}, LanguageCode{"fo", "Faroese"},
    LanguageCode{"fr", "French"},     LanguageCode{"he", "Hebrew"},    LanguageCode{"hi", "Hindi"},
    LanguageCode{"hr", "Croatian"},   LanguageCode{"hu", "Hungarian"}, LanguageCode{"id", "Indonesian"},
    LanguageCode{"in", "Indonesian"}, LanguageCode{"is", "Icelandic"}, LanguageCode{"it", "Italian"},
    LanguageCode{"iw", "Hebrew"},     LanguageCode{"ja", "Japanese"},  LanguageCode{"ko", "Korean"},
    LanguageCode{"lt", "Lithuanian"}, LanguageCode{"lv", "Latvian"},   LanguageCode{"ms", "Malay"},
    LanguageCode{"nb", "Norwegian"},  LanguageCode{"nl", "Dutch"},     LanguageCode{"nn", "Norwegian"},
    LanguageCode{"no", "Norwegian"},  LanguageCode{"pl", "Polish"},    LanguageCode{"pt", "Portuguese"},
    LanguageCode{"ro", "Romanian"},   LanguageCode{"ru", "Russian"},   LanguageCode{"sk", "Slovak"},
    LanguageCode{"sl", "Slovenian"},  LanguageCode{"sr", "Serbian"},   LanguageCode{"sv", "Swedish"},
    LanguageCode{"sw", "Swahili"},    LanguageCode{"th", "Thai"},      LanguageCode{"tl", "Filipino"},
    LanguageCode{"tr", "Turkish"},    LanguageCode{"uk", "Ukrainian"}, LanguageCode{"ur", "Urdu"},
    LanguageCode{"vi", "Vietnamese"}, LanguageCode{"zh", "Chinese"},
};

// Measured on the link as given. Encoding turns one byte into three, so the link handed on can be
// longer than this.
constexpr std::size_t kMaxUrlLength = 8192;

// Empty means the environment decides; a held false is different and forces "not reachable".
std::optional<bool> g_reachableOverride;
std::string g_lastOpenedUrl;

// Touches A to Z alone, whatever the C locale, so bytes of UTF-8 text pass through unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// RFC 3986 unreserved and reserved characters, less the single quote: a link may end up
// inside quotes in a handler script or a log, so no quote leaves the game raw.
bool IsAllowedRaw(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero of the list, so without the second test '\0' would
    // count as allowed. The percent sign is left out because OpenUrl has to look at what follows
    // it.
    return std::strchr("-._~:/?#[]@!$&()*+,;=", c) != nullptr && c != '\0';
}

}  // namespace

std::string LanguageNameForCode(std::string_view isoCode) {
    std::string primary;
    for (char c : isoCode) {
        // Cuts "pt_BR.UTF-8" down to "pt". The table is then matched on the whole code, so "fil"
        // is not taken for "fi".
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        primary.push_back(AsciiLower(c));
    }
    for (const LanguageCode& l : kLanguages)
        if (l.code == primary) return std::string(l.name);
    return "Unknown";
}

std::string LanguageNameForLocale(std::string_view locale, std::string_view region) {
    std::string name = LanguageNameForCode(locale);
    if (name != "Chinese") return name;
    // The parts after the language: script and region, in either order, any case.
    std::vector<std::string> parts;
    std::string part;
    // Just "zh" maps to Chinese, so skipping two characters drops the language. "zh_TW.UTF-8"
    // leaves "_TW.UTF-8": the leading separator adds no part, "tw" is collected, and the dot ends
    // the loop.
    for (char c : locale.substr(std::min(locale.size(), std::size_t{2}))) {
        if (c == '.' || c == '@') break;
        if (c == '-' || c == '_') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part.push_back(AsciiLower(c));
        }
    }
    // The last part has no separator after it, so it is still waiting here.
    if (!part.empty()) parts.push_back(part);
    std::string country;
    for (char c : region) country.push_back(AsciiLower(c));
    // The separate region counts as one more part, so "zh" with region "TW" gives the same result
    // as "zh_TW".
    if (!country.empty()) parts.push_back(country);
    for (const std::string& p : parts)
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "Chinese Traditional";
    return name;
}

std::string SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string name = "Unknown";
        // SDL ends the array with an entry whose language is null. The list is in order of
        // preference, so the first recognised language wins and unknown ones are passed over;
        // `country` may be null.
        for (const SDL_Locale* l = locales; l->language && name == "Unknown"; ++l)
            name = LanguageNameForLocale(l->language, l->country ? l->country : "");
        // The array is ours to free; `name` is a copy and outlives it.
        SDL_free(locales);
        if (name != "Unknown") return name;
    }
    if (const char* lang = std::getenv("LANG")) return LanguageNameForLocale(lang);
    return "Unknown";
}

// The override comes first. After that, exactly "1" means offline: "0", "true" or an unset
// variable all leave the network reachable.
bool IsNetworkReachable() {
    if (g_reachableOverride) return *g_reachableOverride;
    const char* offline = std::getenv("KNOCKABOUT_OFFLINE");
    return !(offline && std::string_view(offline) == "1");
}

void SetNetworkReachableOverride(std::optional<bool> reachable) { g_reachableOverride = reachable; }

bool OpenUrl(std::string_view url) {
    // Returns false so that a check can log and leave in one statement. The link itself stays out
    // of the log line.
    auto refuse = [&](std::string_view why) {
        Log::Warning("open url refused (" + std::string(why) + ")");
        return false;
    };
    if (url.size() > kMaxUrlLength) return refuse("too long");
    std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return refuse("no scheme");
    std::string scheme;
    for (char c : url.substr(0, sep)) scheme.push_back(AsciiLower(c));
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return refuse("scheme not allowed");  // not echoed: outside text in the log
    std::string_view rest = url.substr(sep + 3);
    if (rest.empty()) return refuse("nothing after the scheme");

    std::string safe = scheme + "://";
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        // char may be signed: byte 0xC3 would then be negative, pass for a control character below
        // 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return refuse("control character");
        // A percent sign stays when two hex digits follow, so "a%20b" is not encoded twice; in
        // "100%" it becomes "%25".
        if (IsAllowedRaw(c) || (c == '%' && i + 2 < rest.size() && IsHex(rest[i + 1]) && IsHex(rest[i + 2]))) {
            safe.push_back(c);
            continue;
        }
        constexpr char kHex[] = "0123456789ABCDEF";
        // High half first, then low: a space, 0x20, becomes "%20", and a single quote, 0x27,
        // becomes "%27".
        safe.push_back('%');
        safe.push_back(kHex[byte >> 4]);
        safe.push_back(kHex[byte & 0xf]);
    }

    // Stored before the opener is tried, so LastOpenedUrl also reports links in headless runs or
    // where no opener exists.
    g_lastOpenedUrl = safe;
    const char* headless = std::getenv("KNOCKABOUT_HEADLESS");
    // Any value but an empty one counts as headless, even "0", unlike KNOCKABOUT_OFFLINE.
    if (headless && *headless) {
        Log::Info("open url: " + safe);
        return true;
    }

    // SDL hands the link to the desktop's opener (xdg-open) in a detached child, so the
    // game neither waits nor leaves a zombie behind.
    if (SDL_OpenURL(safe.c_str()) != 0) {
        Log::Warning("open url: " + safe + " (no opener: " + SDL_GetError() + ")");
        return true;
    }
    Log::Info("open url: " + safe);
    return true;
}

std::string LastOpenedUrl() { return g_lastOpenedUrl; }

namespace {
std::string g_clipboard;
}

bool SetClipboardText(std::string_view text) {
    // Kept before the system is asked, so ClipboardText works without a clipboard. The copy also
    // supplies the terminating zero that SDL needs and a view may lack.
    g_clipboard = std::string(text);
    const char* headless = std::getenv("KNOCKABOUT_HEADLESS");
    // The headless test comes first, so SDL's clipboard is not touched in such runs.
    if ((headless && *headless) || SDL_SetClipboardText(g_clipboard.c_str()) != 0) {
        Log::Info("clipboard: not available here; the text was not copied");
        return false;
    }
    return true;
}

std::string ClipboardText() { return g_clipboard; }

}  // namespace ka
