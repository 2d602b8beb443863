// SPDX-License-Identifier: MIT
#include "text/string_resource_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/data/resources.h"
#include "platform/data/xml.h"
#include "platform/scene/world.h"
#include "platform/util/log.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// A throw-away assets folder with only the string files a case writes.
class StringFiles : public ::testing::Test {
protected:
    // mkdtemp overwrites the trailing XXXXXX in place, so the pattern has to be a writable string.
    // A fatal failure here makes the framework skip the test body.
    void SetUp() override {
        Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "ka_strings_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        SetAssetsRoot(root.string());
    }
    // The assets root is pointed away before the folder is deleted, so later lookups do not go to
    // a path that is gone.
    void TearDown() override {
        SetAssetsRoot("");
        // With an error_code, remove_all reports a failed delete through it instead of throwing a
        // filesystem error out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Entries go in unescaped, so a case has to write valid XML itself. The stream is a temporary:
    // the file is closed at the end of the statement and complete before a test loads it. Writing
    // the same name again replaces the file.
    void Write(const std::string& name, const std::string& entries) {
        fs::create_directories(root / "Strings");
        std::ofstream(root / "Strings" / (name + ".xml"), std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>" << entries << "</resources>\n";
    }
    // Writes the text without the XML header or the closing tag, which is what a malformed file
    // needs.
    void WriteRaw(const std::string& name, const std::string& text) {
        fs::create_directories(root / "Strings");
        std::ofstream(root / "Strings" / (name + ".xml"), std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(StringFiles, ARegionCodeFallsBackToItsLanguage) {
    struct Case {
        const char* code;
        std::vector<std::string> files;  // language files present besides the default one
        bool loaded;
        const char* title;  // value of "title" afterwards
    };
    const Case cases[] = {
        {"zh-rTW", {"zh"}, true, "zh"},
        {"zh-rTW", {"zh", "zh-rTW"}, true, "zh-rTW"},
        {"pt-rBR-x", {"pt"}, true, "pt"},  // cut at the last dash, then again
        {"pt-rBR-x", {"pt", "pt-rBR"}, true, "pt-rBR"},
        {"zh-rTW", {}, false, "en"},
        {"fr", {"zh"}, false, "en"},
        {"-rTW", {}, false, "en"},  // nothing before the dash: never the default file again
    };
    for (const Case& c : cases) {
        // Leftovers would spoil later cases: strings-zh-rTW.xml from the second case would let the
        // fifth load, although it expects false.
        fs::remove_all(root / "Strings");
        Write("strings", R"(<string name="title">en</string><string name="only_en">E</string>)");
        for (const std::string& f : c.files) Write("strings-" + f, "<string name=\"title\">" + f + "</string>");
        StringResourceManager t;
        // The default file is loaded first so that a failed language load still leaves "en" as the
        // title.
        ASSERT_TRUE(t.LoadStrings("", true));
        // A code is tried whole, then shortened from the right. With only "pt" present, pt-rBR-x
        // goes through pt-rBR to pt and reports success.
        EXPECT_EQ(t.LoadStrings(c.code, true), c.loaded) << c.code;
        EXPECT_EQ(t.GetString("title"), c.title) << c.code;
        EXPECT_EQ(t.GetString("only_en"), "E") << c.code << ": a language file adds, it does not replace";
    }
}

// Two pieces of state are told apart here: the table, which accumulates over loads, and the key
// list, which each successful load replaces.
TEST_F(StringFiles, KeysListTheLastFileWhileTheTableMergesAll) {
    Write("strings", R"(<string name="a">A</string><string name="b">B</string><string name="c">C</string>)");
    // The entries are in neither alphabetical nor default-file order, so the expected {"c", "a"}
    // can only come from the order in this file.
    Write("strings-de", R"(<string name="c">C-de</string><item name="a">A-de</item>)");
    StringResourceManager t;
    ASSERT_TRUE(t.LoadStrings("", false));
    EXPECT_EQ(t.GetStringKeys(), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(t.LoadStrings("de", false));
    EXPECT_EQ(t.GetStringKeys(), (std::vector<std::string>{"c", "a"})) << "file order, any element name";
    // The German file overwrites a and c and leaves b alone, so the union stays at three entries.
    EXPECT_EQ(t.strings.size(), 3u);
    EXPECT_EQ(t.GetString("a"), "A-de");
    EXPECT_EQ(t.GetString("b"), "B");
    t.ClearStrings();
    EXPECT_TRUE(t.strings.empty());
    EXPECT_TRUE(t.GetStringKeys().empty());
    EXPECT_EQ(t.GetString("a"), "[a]");
}

TEST_F(StringFiles, BadFilesLeaveTheTableAsItWas) {
    Write("strings", R"(<string name="a">A</string>)");
    // The entry for "a" is readable up to the point where the document breaks off, so a loader
    // that stored entries before the parse had succeeded would leave "broken" in the table.
    WriteRaw("strings-fr", "<resources><string name=\"a\">broken");
    Write("strings-it", R"(<string>no name</string><string name="a">A-it</string>)");
    StringResourceManager t;
    EXPECT_FALSE(t.LoadStrings("es", false)) << "no default file yet is fine for a language";
    ASSERT_TRUE(t.LoadStrings("", false));
    EXPECT_FALSE(t.LoadStrings("fr", true));
    EXPECT_EQ(t.GetString("a"), "A");
    // A failed load must leave the key list alone too, not just the values.
    EXPECT_EQ(t.GetStringKeys(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(t.LoadStrings("it", false)) << "an entry without a name is skipped, the rest loads";
    EXPECT_EQ(t.GetString("a"), "A-it");
    // The nameless entry must not show up as an empty key, so one key remains out of two entries.
    EXPECT_EQ(t.GetStringKeys(), (std::vector<std::string>{"a"}));

    fs::remove(root / "Strings" / "strings.xml");
    // A fresh manager is needed because t still holds the strings from its earlier loads.
    StringResourceManager empty;
    EXPECT_FALSE(empty.LoadStrings("", true));
    EXPECT_TRUE(empty.strings.empty());
}

TEST_F(StringFiles, CompositesJoinReferencesInTheCurrentLanguage) {
    Write("strings", R"(<string name="p1">Player 1</string><string name="p2">Player 2</string>)");
    Write("strings-fr", R"(<string name="p1">Joueur 1</string><string name="p2">Joueur 2</string>)");
    // Order matters: title uses versus, so versus has to be joined first. The last entry collects
    // near misses that must come through untouched: single braces, an empty name, a reference
    // closed by one brace too few and one never closed.
    Write("composites", R"(<string name="versus">{{p1}} - {{p2}}</string>)"
                        R"(<string name="title">[{{versus}}]</string>)"
                        R"(<string name="unknown">{{p1}} and {{nope}}</string>)"
                        R"(<string name="not_refs">{p1} {{}} {{p1} }}end {{p2</string>)");
    StringResourceManager t;
    ASSERT_TRUE(t.LoadStrings("", true));
    EXPECT_EQ(t.GetString("versus"), "Player 1 - Player 2");
    EXPECT_EQ(t.GetString("title"), "[Player 1 - Player 2]") << "a composite may use an earlier one";
    // An unknown reference loses its double braces and takes the same bracketed form that
    // GetString gives a missing key.
    EXPECT_EQ(t.GetString("unknown"), "Player 1 and [nope]");
    EXPECT_EQ(t.GetString("not_refs"), "{p1} {{}} {{p1} }}end {{p2");
    EXPECT_EQ(t.GetStringKeys(), (std::vector<std::string>{"p1", "p2"})) << "composites are not a string file";
    // Passing true builds the composites again from the merged table, so versus now picks up the
    // French p1 and p2.
    ASSERT_TRUE(t.LoadStrings("fr", true));
    EXPECT_EQ(t.GetString("versus"), "Joueur 1 - Joueur 2");
    // This load puts p1 back to "Player 1", but a composite is stored as finished text and not
    // joined on reading, so versus keeps the French words.
    ASSERT_TRUE(t.LoadStrings("", false));
    EXPECT_EQ(t.GetString("versus"), "Joueur 1 - Joueur 2") << "without composites they stay as built";
}

TEST_F(StringFiles, ProvidedCodesFollowTheLanguageTableOnce) {
    Write("strings", "");
    // The files are written with fr before zh, and "xx" has a file too. The expected list puts zh
    // first and omits xx, so neither its order nor its contents are a plain directory listing.
    for (const char* code : {"fr", "zh", "zh-rTW", "xx"}) Write(std::string("strings-") + code, "");
    StringResourceManager t;
    const std::vector<std::string> expected{"", "zh", "fr", "zh-rTW"};
    EXPECT_EQ(t.GetProvidedIsoCodes(), expected);
    Write("strings-de", "");
    // The shipped-file test expects "de" among the provided codes, so its absence here comes from
    // the list being kept and not from the code being unknown.
    EXPECT_EQ(t.GetProvidedIsoCodes(), expected) << "built on the first request only";
}

// ---- text rules ------------------------------------------------------------------------

TEST(StringText, PlaceholdersBecomeFormatIndices) {
    // Positions count from one and indices from zero, so %20$s becomes {19}. A doubled percent
    // sign is no escape: in %%1$s the first sign stays and the rest converts, giving %{0}.
    const std::pair<const char*, const char*> cases[] = {
        {"%1$s", "{0}"},        {"%2$d of %1$s", "{1} of {0}"},
        {"%20$s", "{19}"},      {"%01$s", "{0}"},
        {"%21$s", "%21$s"},  // past the last position: kept as written
        {"%0$s", "%0$s"},       {"%99999999999999999999$s", "%99999999999999999999$s"},
        {"100%", "100%"},       {"%s %d", "%s %d"},
        {"%1$", "%1$"},  // no format letter after the dollar
        {"%1$\nx", "%1$\nx"},   {"%%1$s", "%{0}"},
        {"%1$x%2$y", "{0}{1}"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringResourceManager::ConvertPlaceHolders(in), out) << in;
    // Twenty entries match the highest position that converts. The check is fatal because the
    // reads of [0] and [19] below would otherwise run out of range.
    ASSERT_EQ(StringResourceManager::placeHolderGroups.size(), 20u);
    StringResourceManager t;
    EXPECT_EQ(StringResourceManager::placeHolderGroups[0], "{0}");
    EXPECT_EQ(StringResourceManager::placeHolderGroups[19], "{19}");
}

TEST(StringText, EscapesAreUndone) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(one\ntwo)", "one\ntwo"},
        {R"(a\tb\rc)", "a\tb\rc"},
        {R"(\\n)", "\\n"},
        {R"(it\'s \"q\")", "it's \"q\""},
        {R"(\x41\u00e9\u20AC)", "A\xC3\xA9\xE2\x82\xAC"},
        {R"(\101\0)", std::string("A") + '\0'},
        {R"(\cA)", "\x01"},
        {R"(\xZ1 \u12)", "xZ1 u12"},
        {R"(\uD800)", "\xEF\xBF\xBD"},
        {R"(end\)", "end\\"},
        {"plain text ", "plain text "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UnescapeText(in), out) << in;
}

TEST(StringText, FormatFillsIndicesAndKeepsTheRest) {
    const FormatArg args[] = {"Blue", 7, 2.5};
    // "{2}{1}{0}" puts 2.5, 7 and Blue side by side, hence 2.57Blue. Doubled braces are not an
    // escape, so {{0}} still fills the inner {0}. An index with no argument, or too large to
    // represent, stays as written.
    const std::pair<const char*, const char*> cases[] = {
        {"{0} has {1}", "Blue has 7"},
        {"{2}{1}{0}", "2.57Blue"},
        {"{3} {x} { } {1", "{3} {x} { } {1"},
        {"{{0}}", "{Blue}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatText(in, args), out) << in;
}

TEST_F(StringFiles, GetStringFillsPositionsInOrder) {
    Write("strings", R"(<string name="beats">%2$s beats %1$s</string>)"
                     R"(<string name="three">%1$d-%2$d-%3$d</string>)"
                     R"(<string name="score">Score: %1$d</string>)"
                     R"(<string name="lines">a\nb</string>)");
    StringResourceManager t;
    ASSERT_TRUE(t.LoadStrings("", false));
    // The stored text is "{1} beats {0}" after conversion, so the second argument, Red, comes
    // first in the output.
    EXPECT_EQ(t.GetString("beats", "Blue", "Red"), "Red beats Blue");
    // Without arguments the converted indices show, not the percent form written in the file.
    EXPECT_EQ(t.GetString("beats"), "{1} beats {0}");
    EXPECT_EQ(t.GetString("score", 42), "Score: 42");
    EXPECT_EQ(t.GetString("three", 1, 2, 3), "1-2-3");
    const FormatArg list[] = {"x", "y", "z"};
    EXPECT_EQ(t.GetString("three", std::span<const FormatArg>(list)), "x-y-z");
    EXPECT_EQ(t.GetString("score", std::span<const FormatArg>()), "Score: {0}") << "missing arguments stay visible";
    EXPECT_EQ(t.GetString("lines"), "a\nb");
    EXPECT_EQ(t.GetString("missing"), "[missing]");
    EXPECT_EQ(t.GetString("missing", 1, 2), "[missing]");
    EXPECT_TRUE(t.ContainsString("score"));
    EXPECT_FALSE(t.ContainsString("Score"));
}

TEST(StringText, LanguageNamesMapToCodes) {
    // The match is exact and case-sensitive, so "french" falls back to "en" like any unknown name.
    // Hebrew and Indonesian give the older codes iw and in, not he and id.
    const std::pair<const char*, const char*> cases[] = {
        {"French", "fr"},
        {"German", "de"},
        {"Spanish", "es"},
        {"Hebrew", "iw"},
        {"Belarusian", "by"},
        {"Indonesian", "in"},
        {"Chinese", "zh"},
        {"Chinese Simplified", "zh"},
        {"Chinese Traditional", "zh-rTW"},
        {"Serbo-Croatian", "sh"},
        {"Unknown", "en"},
        {"Klingon", "en"},
        {"", "en"},
        {"french", "en"},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(StringResourceManager::GetISOCodeFromLanguage(name), code) << name;
}

// ---- the shipped files ------------------------------------------------------------------

struct FileEntries {
    // Keeps file order, and a repeated key appears twice here, whereas values keeps only its first
    // text.
    std::vector<std::string> keys;
    std::map<std::string, std::string> values;
};

FileEntries ReadShipped(const std::string& path) {
    FileEntries f;
    std::optional<std::string> text = LoadTextResource(path);
    if (!text) {
        // ASSERT macros return nothing, so they cannot be used in a function with a result. The
        // failure is recorded and an empty result goes back to the caller.
        ADD_FAILURE() << path << " missing";
        return f;
    }
    std::optional<XmlDocument> doc = XmlDocument::Parse(*text);
    if (!doc) {
        ADD_FAILURE() << path << " is not XML";
        return f;
    }
    for (const XmlNode& n : doc->root().children()) {
        std::string key = n.attribute("name");
        EXPECT_FALSE(key.empty()) << path << ": an entry without a name";
        // emplace does not overwrite, and its second member is false when the key already exists,
        // which is how a duplicate is caught.
        EXPECT_TRUE(f.values.emplace(key, n.text()).second) << path << ": '" << key << "' twice";
        f.keys.push_back(key);
    }
    return f;
}

// The "%n$x" placeholders of a value, as a sorted list.
std::multiset<std::string> Placeholders(const std::string& value) {
    // A multiset counts repeats, so a translation that uses %1$s twice differs from a default that
    // uses it once.
    std::multiset<std::string> out;
    for (std::size_t i = 0; (i = value.find('%', i)) != std::string::npos; ++i) {
        std::size_t j = i + 1;
        while (j < value.size() && isdigit(static_cast<unsigned char>(value[j]))) ++j;
        // Requires at least one digit, a dollar sign and one more character. For "%2$d of" i is 0
        // and j is 2, so four characters, "%2$d", are taken.
        if (j > i + 1 && j + 1 < value.size() && value[j] == '$') out.insert(value.substr(i, j + 2 - i));
    }
    return out;
}

TEST(ShippedStrings, EveryLanguageHasTheDefaultKeysAndPlaceholders) {
    SetAssetsRoot("");
    const FileEntries en = ReadShipped("Strings/strings");
    // Guards against a nearly empty read, with which the comparisons below would have little to
    // check.
    ASSERT_GT(en.keys.size(), 100u);
    for (const auto& [key, value] : en.values) EXPECT_FALSE(value.empty()) << key;
    StringResourceManager table;
    const std::vector<std::string>& codes = table.GetProvidedIsoCodes();
    // Names three languages outright, because the loop below would pass without checking anything
    // if the list of codes came back empty.
    for (const char* code : {"fr", "de", "es"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code << " has no file";
    for (const std::string& code : codes) {
        if (code.empty()) continue;
        const FileEntries lang = ReadShipped("Strings/strings-" + code);
        std::set<std::string> want(en.keys.begin(), en.keys.end());
        std::set<std::string> have(lang.keys.begin(), lang.keys.end());
        for (const std::string& k : want) EXPECT_TRUE(have.count(k)) << code << " lacks " << k;
        for (const std::string& k : have) EXPECT_TRUE(want.count(k)) << code << " has the unknown key " << k;
        for (const auto& [key, value] : lang.values) {
            auto it = en.values.find(key);
            // Unknown keys were already reported by the set comparison above, and there is no
            // default text to compare them with.
            if (it == en.values.end()) continue;
            EXPECT_FALSE(value.empty()) << code << ": " << key;
            // Sorted lists let a translation reorder its placeholders, but not drop, add or retype
            // one.
            EXPECT_EQ(Placeholders(value), Placeholders(it->second)) << code << ": " << key << " = " << value;
        }
    }
}

TEST(ShippedStrings, CompositesNameOnlyKnownKeys) {
    SetAssetsRoot("");
    const FileEntries en = ReadShipped("Strings/strings");
    const FileEntries comp = ReadShipped("Strings/composites");
    ASSERT_GE(comp.keys.size(), 2u);
    // Starts with the plain texts and grows by each composite once that has been checked.
    std::set<std::string> known(en.keys.begin(), en.keys.end());
    for (const std::string& key : comp.keys) {
        EXPECT_FALSE(known.count(key)) << key << " is both a text and a composite";
        const std::string& v = comp.values.at(key);
        int refs = 0;
        // For "{{p1}} - {{p2}}" the first pass has i at 0 and close at 4, takes two characters
        // from index 2, and resumes at 6. The loop header counts the reference after each pass.
        for (std::size_t i = 0; (i = v.find("{{", i)) != std::string::npos; ++refs) {
            std::size_t close = v.find("}}", i);
            ASSERT_NE(close, std::string::npos) << key;
            std::string name = v.substr(i + 2, close - i - 2);
            EXPECT_TRUE(known.count(name) || comp.values.count(name)) << key << " names " << name;
            i = close + 2;
        }
        EXPECT_GE(refs, 1) << key;
        known.insert(key);  // later composites may use this one
    }
}

TEST(ShippedStrings, TheTableShowsTheTextsInEachLanguage) {
    SetAssetsRoot("");
    struct Case {
        const char* code;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"", "popup_coming_soon_text", "We will improve this function soon "},  // trailing blank kept
        {"", "popup_oops", "Oops!"},
        {"", "setup_versus", "Player 1 - Player 2"},
        {"", "setup_difficulty_level", "Difficulty: Level {0}"},
        {"fr", "setup_versus", "Joueur 1 - Joueur 2"},
        {"de", "menu_settings", "Einstellungen"},
        {"es", "menu_go", "¡Vamos!"},
        {"zz", "menu_go", "Go"},
    };
    for (const Case& c : cases) {
        // The table behind Tr is shared, so each case loads its own language before reading. The
        // code zz has no texts of its own and shows the default "Go".
        ResourceManager::Init(c.code);
        EXPECT_EQ(Tr(c.key), c.expected) << c.code << " " << c.key;
    }
    ResourceManager::Init("de");
    EXPECT_EQ(Tr("setup_level", 3), "Stufe 3");
    EXPECT_EQ(ResourceManager::GetString("menu_privacy_text").find('\n') != std::string::npos, true);
    // The shared table outlives this test, so German must not be left loaded for the next one.
    ResourceManager::Init("");
}

TEST(ShippedStrings, StartPicksTheOverrideThenTheSystemLanguage) {
    SetAssetsRoot("");
    Log::SetEcho(false);
    World world;
    // The override has to be in place before the first frame, when the component starts and picks
    // its language.
    ResourceManager::SetLanguageOverride("fr");
    world.CreateObject("Strings")->AddComponent<ResourceManager>();
    world.StepFrames(1);
    EXPECT_EQ(Tr("menu_back"), "Retour");
    // The key list covers only the last string file loaded, so its size matches the French file
    // and not the merged table.
    EXPECT_EQ(ResourceManager::GetStringKeys().size(), ReadShipped("Strings/strings-fr").keys.size());
    ResourceManager::SetLanguageOverride("");
    ResourceManager::Init("");
    EXPECT_EQ(Tr("menu_back"), "Back");
}

TEST(ShippedStrings, DebugCodeWinsOnlyInDebugBuilds) {
    SetAssetsRoot("");
    Log::SetEcho(false);
#ifndef NDEBUG
    // Without NDEBUG the component's own "de" beats the "fr" override. With it the override wins
    // and the same key reads "Retour".
    const char* expected = "Zurück";
#else
    const char* expected = "Retour";
#endif
    World world;
    ResourceManager::SetLanguageOverride("fr");
    // The field is set after the component is added but before the frame is stepped, so the start
    // already sees it.
    world.CreateObject("Strings")->AddComponent<ResourceManager>()->debugIsoCode = "de";
    world.StepFrames(1);
    EXPECT_EQ(Tr("menu_back"), expected);
    ResourceManager::SetLanguageOverride("");
    ResourceManager::Init("");
}

}  // namespace
}  // namespace ka
