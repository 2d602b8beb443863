// SPDX-License-Identifier: MIT
#include "text/string_resource_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/data/resources.h"
#include "platform/data/xml.h"
#include "platform/device/device.h"
#include "platform/util/log.h"

namespace ka {

namespace {

// Turns XML string files into the table of named texts, and table entries into finished display
// text. LoadStrings picks a file, ParseStringFile splits it into unescaped name and value pairs,
// and LoadStringText writes those over whatever the table holds. LoadComposites then splices table
// values into further entries, so it has to run after the texts it refers to. Stored values keep
// their "%1$s" marks; GetString converts these to "{0}" on each lookup and FormatText fills in the
// arguments. A key the table lacks shows up as "[key]" instead of failing.
struct LanguageIso {
    std::string_view language;
    std::string_view code;
};

// The device languages the game knows, in the order GetProvidedIsoCodes lists them.
constexpr LanguageIso kLanguageCodes[] = {
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "by"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "iw"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "in"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"Serbo-Croatian", "sh"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"Chinese Simplified", "zh"},
    {"Chinese Traditional", "zh-rTW"},
};

constexpr std::string_view kDefaultPath = "Strings/strings";
// LoadStrings and GetProvidedIsoCodes both append a code to this prefix, so a listed code is one
// LoadStrings finds without falling back: "fr" gives "Strings/strings-fr".
constexpr std::string_view kLanguagePrefix = "Strings/strings-";
constexpr std::string_view kCompositesPath = "Strings/composites";

// The -1 for a character that is not a hex digit is what ends the loop in ReadHex.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to three bytes, which is enough because the escapes passed in reach at most 0xFFFF.
// Values from 0x80 up take more than one byte, so \xE9 becomes the two bytes C3 A9 and not a raw
// E9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // Lone surrogates from \uD800-\uDFFF are not text; write the replacement mark.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        // Four, six and six bits go into the three bytes: 0x20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Reads up to `maxDigits` hex digits at text[i]; the number of digits read goes to `used`.
std::uint32_t ReadHex(std::string_view text, std::size_t i, int maxDigits, int& used) {
    // Callers ask for at most four digits, so the value cannot overflow 32 bits. A stop at a
    // non-hex character or at the end of the text shows only in `used`, which the caller must
    // compare with the count it wanted.
    std::uint32_t v = 0;
    used = 0;
    while (used < maxDigits && i + used < text.size()) {
        int h = HexValue(text[i + used]);
        if (h < 0) break;
        v = v * 16 + static_cast<std::uint32_t>(h);
        ++used;
    }
    return v;
}

// One file's entries as (name, unescaped value), in file order; nullopt when the text is
// not XML. Children without a name are skipped with a log line: they cannot be looked up.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseStringFile(std::string_view text,
                                                                                std::string_view path) {
    std::optional<XmlDocument> doc = XmlDocument::Parse(text);
    if (!doc) {
        Log::Warning("strings: " + std::string(path) + " is not readable XML; its texts are not loaded");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    int unnamed = 0;
    for (const XmlNode& n : doc->root().children()) {
        std::string key = n.attribute("name");
        if (key.empty()) {
            ++unnamed;
            continue;
        }
        // Unescaping happens here, once, so composites splice text that is already unescaped.
        // Repeated names are all kept; the last one wins when the entries reach the table.
        entries.emplace_back(std::move(key), UnescapeText(n.text()));
    }
    if (unnamed > 0)
        Log::Warning("strings: " + std::string(path) + ": " + std::to_string(unnamed) +
                     " entries without a name skipped");
    return entries;
}

}  // namespace

// ---- formatting -----------------------------------------------------------------------

FormatArg::FormatArg(double x) {
    char buf[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double, whatever the locale: 0.5 gives "0.5" and 2.0 gives "2".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    text = ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Works in one pass over `format` and never rescans what it inserts, so an argument that itself
// contains "{0}" appears literally.
std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool overflow = false;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                // The flag stays set for the rest of the digits, so an index that wraps round on a
                // very long run still cannot pass the range check below.
                if (index > 1000000) overflow = true;
                ++j;
            }
            // The first test demands at least one digit, which leaves "{}" as written.
            if (j > i + 1 && j < format.size() && format[j] == '}' && !overflow && index < args.size()) {
                out += args[index].text;
                i = j + 1;
                continue;
            }
        }
        // Only this one character is copied and the scan resumes right after it, so "{{0}}" with
        // the argument 7 gives "{7}".
        out.push_back(format[i]);
        ++i;
    }
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out.push_back(c);
            continue;
        }
        char e = text[++i];
        switch (e) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'e':
                out.push_back('\x1B');
                break;
            case 'x':
            case 'u': {
                const int want = e == 'x' ? 2 : 4;
                int used = 0;
                std::uint32_t v = ReadHex(text, i + 1, want, used);
                // Only the backslash is lost: `i` has not moved past the digits, so they follow as
                // ordinary text and "\x4" becomes "x4".
                if (used < want) {
                    out.push_back(e);  // not a full escape: keep the letter as written
                    break;
                }
                AppendUtf8(out, v);
                // `i` stands on the letter, so this moves it to the last digit and the loop's own
                // increment steps past it.
                i += static_cast<std::size_t>(used);
                break;
            }
            case 'c':
                if (i + 1 < text.size() &&
                    ((text[i + 1] >= 'A' && text[i + 1] <= 'Z') || (text[i + 1] >= 'a' && text[i + 1] <= 'z'))) {
                    // The low five bits are the same for both cases of a letter, so \cA and \ca
                    // both give the character 1.
                    out.push_back(static_cast<char>((text[i + 1] & 0x1F)));
                    ++i;
                } else {
                    out.push_back('c');
                }
                break;
            default:
                if (e >= '0' && e <= '7') {
                    // `i` already stands on the first octal digit, so the loop reads that digit
                    // again as part of the number: \101 is 65, the letter A.
                    int v = 0;
                    int used = 0;
                    while (used < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
                        v = v * 8 + (text[i] - '0');
                        ++i;
                        ++used;
                    }
                    // The loop ended one past the last digit; stepping back lets the outer
                    // increment land on the next unread character.
                    --i;
                    // Three digits can reach 511, so the mask keeps the low eight bits: \777
                    // becomes 255, written as the two bytes C3 BF.
                    AppendUtf8(out, static_cast<std::uint32_t>(v & 0xFF));
                } else {
                    out.push_back(e);
                }
        }
    }
    return out;
}

// ---- the table ------------------------------------------------------------------------

namespace {
// ConvertPlaceHolders takes its upper limit from the size of this array, so the count here sets
// the highest position it replaces.
std::array<std::string, 20> MakePlaceHolderGroups() {
    std::array<std::string, 20> groups;
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = "{" + std::to_string(i) + "}";
    return groups;
}
}  // namespace

std::array<std::string, 20> StringResourceManager::placeHolderGroups = MakePlaceHolderGroups();

bool StringResourceManager::LoadStrings(std::string_view langIsoCode, bool loadComposites) {
    std::string code(langIsoCode);
    std::string path;
    // Each turn without a file cuts the code at its last dash, so the code gets shorter until a
    // file is found or no dash is left.
    for (;;) {
        path = code.empty() ? std::string(kDefaultPath) : std::string(kLanguagePrefix) + code;
        if (TextResourceExists(path)) break;
        std::size_t dash = code.rfind('-');
        if (dash == std::string::npos) {
            Log::Debug("strings: no texts for '" + std::string(langIsoCode) + "'");
            return false;
        }
        code.resize(dash);  // "zh-rTW" -> "zh"
        // A fallback builds the composites even when the caller asked for none.
        loadComposites = true;
        if (code.empty()) return false;  // "-x" names no language; never the default file
    }
    std::optional<std::string> text = LoadTextResource(path);
    if (!text || !LoadStringText(*text, path)) return false;
    // Composites hold copies of the texts they name, so they are built again after a language goes
    // over the table; otherwise they would keep the wording of the earlier load. The result is
    // true whether or not they could be read.
    if (loadComposites) LoadComposites();
    return true;
}

bool StringResourceManager::LoadStringText(std::string_view text, std::string_view source) {
    // Parsing comes before anything is cleared, so an unreadable file leaves both the table and
    // the key list as they were.
    auto entries = ParseStringFile(text, source);
    if (!entries) return false;
    stringKeys.clear();
    stringKeys.reserve(entries->size());
    for (auto& [key, value] : *entries) {
        // Keys absent from this file keep their earlier text, which is how the default language
        // shows through a partial translation. A name repeated in the file keeps its last value
        // but is listed twice in stringKeys.
        strings[key] = std::move(value);
        stringKeys.push_back(key);
    }
    return true;
}

void StringResourceManager::LoadComposites() {
    if (!TextResourceExists(kCompositesPath)) return;
    std::optional<std::string> text = LoadTextResource(kCompositesPath);
    if (text) LoadCompositeText(*text, kCompositesPath);
}

// Copies the plain text between references and replaces each reference with the table's value:
// with "a" holding "Go", "{{a}}!" becomes "Go!". Inserted values are not searched for further
// references.
void StringResourceManager::LoadCompositeText(std::string_view text, std::string_view source) {
    auto entries = ParseStringFile(text, source);
    if (!entries) return;
    for (auto& [key, value] : *entries) {
        std::string built;
        std::size_t i = 0;
        while (i < value.size()) {
            std::size_t open = value.find("{{", i);
            if (open == std::string::npos) break;
            std::size_t nameStart = open + 2;
            std::size_t close = value.find('}', nameStart);
            if (close == std::string::npos || close == nameStart || close + 1 >= value.size() ||
                value[close + 1] != '}') {
                // Not a reference: keep the braces and look further on.
                built.append(value, i, nameStart - i);
                // Moving past both braces guarantees progress, so a stray "{{" cannot stall the
                // loop.
                i = nameStart;
                continue;
            }
            built.append(value, i, open - i);
            std::string_view name(value.data() + nameStart, close - nameStart);
            auto it = strings.find(name);
            if (it != strings.end()) {
                built += it->second;
            } else {
                Log::Warning("strings: " + std::string(source) + ": composite '" + key + "' names the unknown key '" +
                             std::string(name) + "'");
                built += "[" + std::string(name) + "]";
            }
            i = close + 2;
        }
        // Adds what follows the last reference, or the whole value if there was none. `i` may
        // equal the size here, which append accepts and adds nothing.
        built.append(value, i, std::string::npos);
        // Stored at once, so entries further down can use it; a reference to a composite further
        // down gets whatever the table held before. Composite keys are not added to stringKeys.
        strings[key] = std::move(built);
    }
}

// providedIsoCodes is kept, since it depends on which files exist and not on the loaded texts.
void StringResourceManager::ClearStrings() {
    strings.clear();
    stringKeys.clear();
}

bool StringResourceManager::ContainsString(std::string_view key) const { return strings.find(key) != strings.end(); }

std::string StringResourceManager::GetString(std::string_view key) const {
    auto it = strings.find(key);
    if (it == strings.end()) return "[" + std::string(key) + "]";
    return ConvertPlaceHolders(it->second);
}

std::string StringResourceManager::GetString(std::string_view key, const FormatArg& a0) const {
    // The array lives until the call returns, which is as long as the span over it is needed.
    const FormatArg args[] = {a0};
    return GetString(key, std::span<const FormatArg>(args));
}

std::string StringResourceManager::GetString(std::string_view key, const FormatArg& a0, const FormatArg& a1) const {
    const FormatArg args[] = {a0, a1};
    return GetString(key, std::span<const FormatArg>(args));
}

std::string StringResourceManager::GetString(std::string_view key, const FormatArg& a0, const FormatArg& a1,
                                             const FormatArg& a2) const {
    const FormatArg args[] = {a0, a1, a2};
    return GetString(key, std::span<const FormatArg>(args));
}

std::string StringResourceManager::GetString(std::string_view key, std::span<const FormatArg> args) const {
    auto it = strings.find(key);
    if (it == strings.end()) return "[" + std::string(key) + "]";
    // Placeholders are converted before the arguments go in, so a "%1$s" inside an argument stays
    // literal. "%2$s: %1$d" becomes "{1}: {0}", and with 5 and "Hits" gives "Hits: 5".
    return FormatText(ConvertPlaceHolders(it->second), args);
}

std::string StringResourceManager::ConvertPlaceHolders(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // "%", digits, "$" and one more character other than a line break.
        if (text[i] == '%') {
            std::size_t j = i + 1;
            std::size_t position = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                // Growth stops once the value passes 1000, so a long digit run cannot wrap round
                // into a valid position; the remaining digits are still skipped.
                if (position <= 1000) position = position * 10 + static_cast<std::size_t>(text[j] - '0');
                ++j;
            }
            // Position 0 is refused because the index below is position - 1, which would wrap
            // round.
            if (j > i + 1 && j + 1 < text.size() && text[j] == '$' && text[j + 1] != '\n' && position >= 1 &&
                position <= placeHolderGroups.size()) {
                out += placeHolderGroups[position - 1];
                // Skips the "$" and the one character after it, whatever that character is.
                i = j + 2;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

const std::vector<std::string>& StringResourceManager::GetProvidedIsoCodes() {
    if (!providedIsoCodes) {
        // The default entry is listed first without checking that its file exists.
        std::vector<std::string> codes{""};
        for (const LanguageIso& l : kLanguageCodes) {
            std::string code(l.code);
            // Several languages can share a code, as "Chinese" and "Chinese Simplified" share
            // "zh"; each code is listed once.
            if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
            if (TextResourceExists(std::string(kLanguagePrefix) + code)) codes.push_back(code);
        }
        providedIsoCodes = std::move(codes);
    }
    // The reference points into this object's cache. Assigning a fresh table, as
    // ResourceManager::Init does, discards that cache, so don't hold the reference across it.
    return *providedIsoCodes;
}

// The match is exact, including case. "Chinese Traditional" gives "zh-rTW", which LoadStrings can
// shorten to "zh".
std::string StringResourceManager::GetISOCodeFromLanguage(std::string_view language) {
    for (const LanguageIso& l : kLanguageCodes)
        if (l.language == language) return std::string(l.code);
    return "en";
}

std::string StringResourceManager::GetISOCodeFromSystemLanguage() { return GetISOCodeFromLanguage(SystemLanguage()); }

}  // namespace ka
