// SPDX-License-Identifier: MIT
#include "services/store_links.h"

#include "platform/device/device.h"
#include "platform/util/log.h"

namespace ka {
namespace {
// Turns store identifiers into links and opens them. Each identifier is checked first, then
// percent-encoded into a link, then handed to OpenUrl; a refused one ends as an empty optional and
// never reaches OpenUrl. Letters and digits are compared by plain ASCII ranges, so accented
// characters fail whatever the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Encode(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : s) {
        if (IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '-') {
            out.push_back(c);
        } else {
            // char may be signed; as an unsigned byte both halves stay within 0 to 15 and index
            // kHex correctly. A space, 0x20, becomes "%20".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xf];
        }
    }
    return out;
}
}  // namespace

// atStart is true while a part still lacks its first letter. "com.knockabout.duel" counts three
// parts, "com" only one and is refused, and "a..b" fails at the second dot.
bool IsApplicationId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    bool atStart = true;
    for (char c : id) {
        if (c == '.') {
            if (atStart) return false;  // empty part
            atStart = true;
            continue;
        }
        if (atStart) {
            if (!IsLetter(c)) return false;
            atStart = false;
            ++parts;
        } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    // atStart is still true after a trailing dot, which refuses "a.b." although it has two parts.
    return !atStart && parts >= 2;
}

bool IsDeveloperId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!IsLetter(c) && !IsDigit(c) && c != ' ' && c != '.' && c != '-' && c != '_') return false;
    return true;
}

std::optional<std::string> StorePageUrl(std::string_view applicationId) {
    if (!IsApplicationId(applicationId)) {
        Log::Warning("store link: not an application identifier; nothing opened");
        return std::nullopt;
    }
    return "market://details?id=" + Encode(applicationId);
}

std::optional<std::string> DeveloperPageUrl(std::string_view developerId) {
    if (!IsDeveloperId(developerId)) {
        Log::Warning("store link: not a developer name; nothing opened");
        return std::nullopt;
    }
    // Of the characters IsDeveloperId lets through, only the space is changed: "My Games" becomes
    // "My%20Games".
    return "https://play.google.com/store/apps/developer?id=" + Encode(developerId);
}

bool OpenStorePage(std::string_view applicationId) {
    std::optional<std::string> url = StorePageUrl(applicationId);
    // The && stops before OpenUrl when there is no link; otherwise the result is whatever OpenUrl
    // reports.
    return url && OpenUrl(*url);
}

bool OpenDeveloperPage(std::string_view developerId) {
    std::optional<std::string> url = DeveloperPageUrl(developerId);
    return url && OpenUrl(*url);
}

}  // namespace ka
