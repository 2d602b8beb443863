// SPDX-License-Identifier: MIT
#include "platform/render/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <array>

#include "platform/util/log.h"

namespace ka {
namespace {

constexpr std::string_view kWantedFamily = "DejaVu Sans";

// One match for `family`; the match's own family name comes back in `matchedFamily`, since
// fontconfig always answers with its closest face even when the family is not installed.
std::optional<std::string> Match(std::string_view family, bool bold, std::string* matchedFamily) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::string> file;
    FcChar8* path = nullptr;
    FcChar8* matched = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (matchedFamily && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched)
        *matchedFamily = reinterpret_cast<const char*>(matched);
    FcPatternDestroy(match);
    // The answer is a plain string now; fontconfig's caches would otherwise stay for the
    // whole run (and show as a leak at exit). A later lookup starts it again.
    FcFini();
    return file;
}

}  // namespace

std::optional<std::string> FindFontFile(std::string_view family, bool bold) {
    std::string matchedFamily;
    std::optional<std::string> file = Match(family, bold, &matchedFamily);
    if (!file || matchedFamily != family) return std::nullopt;
    return file;
}

std::optional<std::string> GameFontFile(bool bold) {
    struct Cached {
        bool looked = false;
        std::optional<std::string> file;
    };
    static std::array<Cached, 2> cache;
    Cached& c = cache[bold ? 1 : 0];
    if (c.looked) return c.file;
    c.looked = true;
    c.file = FindFontFile(kWantedFamily, bold);
    if (c.file) return c.file;
    std::string family;
    c.file = Match("sans-serif", bold, &family);
    if (c.file)
        Log::Warning("font: " + std::string(kWantedFamily) + " is not installed (Debian: fonts-dejavu-core); using " +
                     family + " from " + *c.file);
    else
        Log::Error("font: no font found through fontconfig; install fonts-dejavu-core. Text is not drawn.");
    return c.file;
}

}  // namespace ka
