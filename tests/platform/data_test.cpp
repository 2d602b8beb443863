// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/data/xml.h"
#include "platform/util/log.h"

namespace fs = std::filesystem;

namespace ka {
namespace {

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before Set runs, since the pointer getenv returns may
    // no longer be valid once the environment changes.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old;
        Set(std::move(value));
    }
    // An m_old without a value unsets the variable again, so a variable that did not exist before
    // the scope does not exist after it.
    ~ScopedEnv() { Set(m_old); }
    // May be called again inside the scope: m_old is left alone, so the destructor still restores
    // the value from before construction. An empty string sets the variable to empty, while
    // nullopt removes it.
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Counts log lines written since construction.
class LogWatch {
public:
    // The captured log is shared, so a new watch also resets the count of an older one. Tests
    // therefore create one per case, and echo stays off afterwards.
    LogWatch() {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    std::size_t lines() const { return Log::Captured().size(); }
};

// ---- JSON -----------------------------------------------------------------------------

TEST(JsonDump, IsCompactAndKeepsInsertionOrder) {
    Json j;
    j["a"] = Json::array({0, 0});
    j["b"] = true;
    j["c"] = -1;
    EXPECT_EQ(DumpJson(j), R"({"a":[0,0],"b":true,"c":-1})");

    // The keys z, m, a would come out as a, m, z from a sorted map. The nested y before b checks
    // the same for inner objects.
    Json reversed;
    reversed["z"] = 1;
    reversed["m"] = Json::object({{"y", "s"}, {"b", nullptr}});
    reversed["a"] = 2;
    EXPECT_EQ(DumpJson(reversed), R"({"z":1,"m":{"y":"s","b":null},"a":2})");
}

TEST(JsonParse, KeepsTheOrderOfTheText) {
    std::optional<Json> j = ParseJson(R"( { "b" : true , "a" : [ 0 , 0 ] , "c" : -1 } )");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(DumpJson(*j), R"({"b":true,"a":[0,0],"c":-1})");
}

TEST(JsonParse, RoundTripsEscapesAndUnicode) {
    const std::string text = R"({"s":"quote \" backslash \\ tab \t snowman \u2603 日本","n":1.5})";
    std::optional<Json> j = ParseJson(text);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(JsonString(*j, "s", ""), "quote \" backslash \\ tab \t snowman \u2603 日本");
    std::optional<Json> again = ParseJson(DumpJson(*j));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *j);
}

TEST(JsonParse, MalformedTextLogsOneLineAndGivesNothing) {
    // Parsing is strict: comments, single quotes, trailing commas and a second value after the
    // first are all refused. The explicit length 4 keeps the zero byte and the bracket after it in
    // the string. The 100000 open brackets check that very deep nesting ends in an ordinary
    // failure.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"a":})",
        "[1,2,]",
        "{'a':1}",
        "nul",
        "1 2",
        "/* c */ 1",
        R"({"a":1,})",
        "\"\xff\"",
        "[\"\x01\"]",
        "{\"a\" 1}",
        std::string("[1\0]", 4),
        std::string(100000, '['),
    };
    for (const std::string& text : cases) {
        // A fresh watch per case clears the log, so neither the count nor Contains can be
        // satisfied by the line of an earlier case.
        LogWatch watch;
        EXPECT_FALSE(ParseJson(text).has_value()) << text.substr(0, 40);
        EXPECT_EQ(watch.lines(), 1u) << text.substr(0, 40);
        EXPECT_TRUE(Log::Contains("json: parse failed")) << text.substr(0, 40);
    }
}

TEST(JsonDump, InvalidUtf8BuiltInCodeDoesNotThrow) {
    // The byte 0xFF never occurs in valid UTF-8. The dump writes U+FFFD in its place, which is the
    // three bytes EF BF BD.
    Json j = Json::object({{"k", std::string("ok\xff")}});
    EXPECT_EQ(DumpJson(j), "{\"k\":\"ok\xEF\xBF\xBD\"}");
}

class JsonGetters : public ::testing::Test {
protected:
    void SetUp() override {
        // "max" and "min" are the ends of a 32-bit int, and "big" and "small" lie exactly one
        // beyond them, so an off-by-one in the range check shows up.
        doc = *ParseJson(R"({
            "int": 5, "neg": -7, "zero": 0, "floatWhole": 3.0, "floatPart": 3.5,
            "big": 2147483648, "small": -2147483649, "max": 2147483647, "min": -2147483648,
            "huge": 1e300, "tiny": 1e-3, "str": "5", "t": true, "f": false, "null": null,
            "arr": [1], "obj": {"int": 9}, "text": "héllo"
        })");
    }
    Json doc;
};

TEST_F(JsonGetters, IntOnlyFromWholeNumbersInRange) {
    struct Case {
        const char* key;
        int expected;
    };
    // 42 is the default passed below and no key holds it, so 42 means the value was refused. 3.0
    // counts as whole and gives 3, but 3.5 is not truncated, "5" is not parsed and true does not
    // become 1.
    const Case cases[] = {
        {"int", 5},
        {"neg", -7},
        {"zero", 0},
        {"floatWhole", 3},
        {"max", std::numeric_limits<int>::max()},
        {"min", std::numeric_limits<int>::min()},
        {"floatPart", 42},
        {"big", 42},
        {"small", 42},
        {"huge", 42},
        {"str", 42},
        {"t", 42},
        {"null", 42},
        {"arr", 42},
        {"obj", 42},
        {"missing", 42},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonInt(doc, c.key, 42), c.expected) << c.key;
}

TEST_F(JsonGetters, FloatFromAnyNumberInRange) {
    EXPECT_EQ(JsonFloat(doc, "floatPart", -1.0f), 3.5f);
    EXPECT_EQ(JsonFloat(doc, "int", -1.0f), 5.0f);
    EXPECT_EQ(JsonFloat(doc, "neg", -1.0f), -7.0f);
    EXPECT_EQ(JsonFloat(doc, "tiny", -1.0f), 1e-3f);
    // 2147483648 is 2 to the power 31, which a float holds exactly, so plain equality works.
    // "huge" at 1e300 is beyond the float maximum of about 3.4e38 and gives the default.
    EXPECT_EQ(JsonFloat(doc, "big", -1.0f), 2147483648.0f);
    for (const char* key : {"huge", "str", "t", "null", "arr", "obj", "missing"})
        EXPECT_EQ(JsonFloat(doc, key, -1.0f), -1.0f) << key;
}

TEST_F(JsonGetters, BoolAndStringOnlyFromTheirOwnType) {
    EXPECT_TRUE(JsonBool(doc, "t", false));
    EXPECT_FALSE(JsonBool(doc, "f", true));
    // Both defaults are tried because a getter that turned 0 into false, or 5 into true, would
    // pass with one of them by chance.
    for (const char* key : {"int", "zero", "str", "null", "missing"}) {
        EXPECT_TRUE(JsonBool(doc, key, true)) << key;
        EXPECT_FALSE(JsonBool(doc, key, false)) << key;
    }
    EXPECT_EQ(JsonString(doc, "str", "d"), "5");
    EXPECT_EQ(JsonString(doc, "text", "d"), "héllo");
    for (const char* key : {"int", "t", "null", "arr", "obj", "missing"})
        EXPECT_EQ(JsonString(doc, key, "d"), "d") << key;
}

TEST_F(JsonGetters, NonObjectsGiveTheDefault) {
    // Json("int") is a string whose text equals the key asked for, which must not count as having
    // that member.
    const Json notObjects[] = {Json(), Json(5), Json("int"), Json::array({1, 2}), doc["arr"]};
    for (const Json& v : notObjects) {
        EXPECT_EQ(JsonInt(v, "int", 42), 42);
        EXPECT_EQ(JsonFloat(v, "int", 4.5f), 4.5f);
        EXPECT_TRUE(JsonBool(v, "int", true));
        EXPECT_EQ(JsonString(v, "int", "d"), "d");
    }
    // The key "int" is 5 in the outer object and 9 in the nested one, so 9 shows that the lookup
    // stays in the object it was given.
    EXPECT_EQ(JsonInt(doc["obj"], "int", 42), 9);
}

// ---- XML ------------------------------------------------------------------------------

constexpr const char* kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- the table -->
<strings lang="en" version="3">
  <s id="title">Knock &amp; about</s>
  <group name="menu">
    <s id="play">Play</s>
    <!-- not a node for us -->
    <s id="quit"><![CDATA[Quit <now>]]></s>
  </group>
  <s id="empty"/>
  <note>x</note>
</strings>)";

TEST(XmlDocument, ParsesAndWalksTheTree) {
    std::optional<XmlDocument> doc = XmlDocument::Parse(kStrings);
    ASSERT_TRUE(doc.has_value());
    XmlNode root = doc->root();
    ASSERT_TRUE(root.valid());
    EXPECT_EQ(root.name(), "strings");
    EXPECT_EQ(root.attribute("lang"), "en");
    EXPECT_EQ(root.attributeInt("version", 0), 3);

    std::vector<std::string> names;
    // Only elements are listed, in document order and one level deep: the XML comments and the
    // entries inside the group do not appear.
    for (const XmlNode& n : root.children()) names.push_back(n.name());
    EXPECT_EQ(names, (std::vector<std::string>{"s", "group", "s", "note"}));

    std::vector<std::string> ids;
    // The name filter also looks at direct children only, so "play" and "quit", which belong to
    // the group, are left out.
    for (const XmlNode& n : root.children("s")) ids.push_back(n.attribute("id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"title", "empty"}));

    EXPECT_EQ(root.child("s").text(), "Knock & about");
    XmlNode group = root.child("group");
    ASSERT_TRUE(group.valid());
    EXPECT_EQ(group.attribute("name"), "menu");
    std::vector<XmlNode> items = group.children("s");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text(), "Play");
    // CDATA content is taken literally, so the angle brackets survive as text, whereas the &amp;
    // in the title above is decoded to &.
    EXPECT_EQ(items[1].text(), "Quit <now>");
    EXPECT_EQ(root.children("s")[1].text(), "");
}

TEST(XmlDocument, MissingPartsGiveDefaultsNotCrashes) {
    std::optional<XmlDocument> doc = XmlDocument::Parse(kStrings);
    ASSERT_TRUE(doc.has_value());
    XmlNode root = doc->root();
    EXPECT_EQ(root.attribute("nope"), "");
    EXPECT_EQ(root.attribute("nope", "dflt"), "dflt");
    EXPECT_EQ(root.attributeInt("nope", 7), 7);
    EXPECT_EQ(root.attributeFloat("nope", 1.5f), 1.5f);
    EXPECT_TRUE(root.children("nope").empty());

    // A missing child is an invalid node whose own children are invalid too, so a chain of child()
    // calls can be written without checking each step. text() gives "" here just as it does for an
    // empty element; valid() tells the two apart.
    XmlNode missing = root.child("nope");
    EXPECT_FALSE(missing.valid());
    EXPECT_FALSE(missing.child("s").valid());
    EXPECT_EQ(missing.name(), "");
    EXPECT_EQ(missing.text(), "");
    EXPECT_EQ(missing.attribute("id", "d"), "d");
    EXPECT_EQ(missing.attributeInt("id", 4), 4);
    EXPECT_TRUE(missing.children().empty());
    XmlNode defaulted;
    EXPECT_FALSE(defaulted.valid());
    EXPECT_EQ(defaulted.attributeFloat("x", 2.0f), 2.0f);
}

TEST(XmlDocument, NodesOutliveTheirDocument) {
    // Declared outside the block so that it is read after the document and the temporary vector
    // from children() are gone. The node itself has to keep the parsed data alive.
    XmlNode item;
    {
        std::optional<XmlDocument> doc = XmlDocument::Parse(kStrings);
        ASSERT_TRUE(doc.has_value());
        item = doc->root().child("group").children("s")[1];
    }
    EXPECT_EQ(item.attribute("id"), "quit");
    EXPECT_EQ(item.text(), "Quit <now>");
}

TEST(XmlNode, NumericAttributesMustBeWholeNumbers) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    const float d = -99.0f;
    // -99 is the default for both getters and marks a refused text. Apart from surrounding spaces
    // the whole text must be a number, so "12abc" fails. "1e3" is refused as an int although its
    // value is whole, 99999999999 is too large for an int but fits a float, and 1e50 fits neither.
    const Case cases[] = {
        {"12", 12, 12.0f},
        {" 7 ", 7, 7.0f},
        {"-3", -3, -3.0f},
        {"+4", 4, 4.0f},
        {"1.5", -99, 1.5f},
        {"-0.25", -99, -0.25f},
        {"1e3", -99, 1000.0f},
        {"12abc", -99, d},
        {"", -99, d},
        {"abc", -99, d},
        {"0x10", -99, d},
        {"99999999999", -99, 99999999999.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"1.5f", -99, d},
        {"nan", -99, d},
        {"inf", -99, d},
        {"1e50", -99, d},
        {"+-1", -99, d},
        {"- 1", -99, d},
    };
    for (const Case& c : cases) {
        // The text is pasted in without escaping, so a new case must not contain a double quote, <
        // or &.
        std::optional<XmlDocument> doc = XmlDocument::Parse(std::string("<a v=\"") + c.text + "\"/>");
        ASSERT_TRUE(doc.has_value()) << c.text;
        EXPECT_EQ(doc->root().attributeInt("v", -99), c.asInt) << c.text;
        EXPECT_EQ(doc->root().attributeFloat("v", d), c.asFloat) << c.text;
    }
}

TEST(XmlDocument, MalformedTextLogsTheReasonAndOffset) {
    // A declaration with no element after it counts as malformed. The length 8 is 3 bytes for the
    // start tag, 1 for the zero byte and 4 for the end tag; without it the string would stop at
    // the zero byte.
    const std::string cases[] = {"",
                                 "   ",
                                 "just text",
                                 "<a>",
                                 "<a></b>",
                                 "<a><b></a>",
                                 "<a x=1/>",
                                 "<?xml version='1.0'?>",
                                 "<a>&bogus;",
                                 "<a></a><b>",
                                 std::string("<a>\0</a>", 8)};
    for (const std::string& text : cases) {
        LogWatch watch;
        EXPECT_FALSE(XmlDocument::Parse(text).has_value()) << text;
        EXPECT_EQ(watch.lines(), 1u) << text;
        EXPECT_TRUE(Log::Contains("xml: parse failed")) << text;
        EXPECT_TRUE(Log::Contains(" at offset ")) << text;
    }
    LogWatch watch;
    EXPECT_FALSE(XmlDocument::Parse("<root><a></b></root>").has_value());
    // pugixml points at the name in the end tag that does not match: "</b>" starts at
    // byte 9, its name at byte 11.
    ASSERT_EQ(watch.lines(), 1u);
    EXPECT_EQ(Log::Captured().back().message, "xml: parse failed: Start-end tags mismatch at offset 11");
}

// ---- text resources -------------------------------------------------------------------

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and base
        // can only be set once it has returned.
        std::string pattern = (fs::temp_directory_path() / "ka_assets_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        root = base / "assets";
        Write(root / "Strings" / "strings.xml", "<strings/>");
        Write(root / "notes.txt", "notes as text");
        Write(root / "data" / "cfg.json", R"({"a":1})");
        // Two files share the stem "both", so a lookup without an extension has to choose; the
        // tests expect the .txt file.
        Write(root / "both.txt", "both txt");
        Write(root / "both.xml", "<both/>");
        Write(root / "README", "bare name");
        Write(root / "Levels" / "one.xml", "<level/>");
        Write(root / "Un icode é" / "ö.txt", "unicode path");
        // Outside the root: what an escaping path would reach.
        Write(base / "secret.txt", "SECRET");
        Write(base / "secret", "SECRET");
        // The override is process-wide, so it outlasts the fixture object unless TearDown removes
        // it.
        SetAssetsRoot(root.string());
    }
    void TearDown() override {
        SetAssetsRoot("");
        // The error_code overload keeps a failed deletion from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    // Creates missing parent folders and replaces an existing file. The temporary stream closes at
    // the end of the statement, so the text is on disk before the next line runs.
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path base;
    fs::path root;
};

TEST_F(Resources, FindsFilesByPathWithOrWithoutExtension) {
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"Strings/strings", "<strings/>"}, {"Strings/strings.xml", "<strings/>"},
        {"notes", "notes as text"},        {"notes.txt", "notes as text"},
        {"data/cfg", R"({"a":1})"},        {"both", "both txt"},
        {"both.xml", "<both/>"},           {"README", "bare name"},
        {"Levels/one", "<level/>"},        {"Un icode é/ö", "unicode path"},
        {"./notes", "notes as text"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> text = LoadTextResource(c.path);
        ASSERT_TRUE(text.has_value()) << c.path;
        EXPECT_EQ(*text, c.text) << c.path;
    }
    // SetUp cleared the log and nothing has cleared it since, so this covers all the lookups
    // above: a successful load writes no line.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(Resources, MissingResourcesLogAndGiveNothing) {
    // An extension that is given is not swapped for another: notes.txt exists but "notes.xml" is
    // not found. A folder does not count as a resource, with or without the trailing slash.
    const char* cases[] = {"nothing", "notes.xml", "Strings/strings.json", "Levels", "Strings/", "Levels/one.txt"};
    for (const char* path : cases) {
        LogWatch watch;
        EXPECT_FALSE(LoadTextResource(path).has_value()) << path;
        EXPECT_EQ(watch.lines(), 1u) << path;
        EXPECT_TRUE(Log::Contains("not found")) << path;
    }
}

TEST_F(Resources, PathsThatLeaveTheRootAreRefused) {
    // The secret files exist, so these must fail by refusal and not because nothing is there.
    // "Levels/.." is refused although it only leads back to the root, and backslashes count as
    // separators. The length 19 keeps the part after the zero byte; a C file call would stop there
    // and see just "notes", which exists.
    const std::string cases[] = {
        "../secret",
        "../secret.txt",
        "Strings/../../secret",
        "..",
        "Levels/..",
        "/etc/passwd",
        (base / "secret").string(),
        "..\\secret",
        "Strings\\..\\..\\secret",
        "",
        std::string("notes\0/../../secret", 19),
    };
    for (const std::string& path : cases) {
        LogWatch watch;
        EXPECT_FALSE(LoadTextResource(path).has_value()) << path;
        EXPECT_EQ(watch.lines(), 1u) << path;
        EXPECT_TRUE(Log::Contains("resources: refused")) << path;
    }
}

TEST_F(Resources, RootComesFromOverrideThenEnvironment) {
    const fs::path other = base / "other";
    Write(other / "notes.txt", "from env");
    // Set while the override is still active, so the next checks show which of the two wins. The
    // two notes.txt files differ in text, which tells the roots apart.
    ScopedEnv env("KNOCKABOUT_ASSETS", other.string());

    EXPECT_EQ(AssetsRoot(), root.string());  // the override wins
    EXPECT_EQ(LoadTextResource("notes").value_or(""), "notes as text");
    SetAssetsRoot("");
    EXPECT_EQ(AssetsRoot(), other.string());
    EXPECT_EQ(LoadTextResource("notes").value_or(""), "from env");

    Log::ClearCaptured();
    // A folder that does not exist is passed over for the next source, and the log line names the
    // variable so that a wrong setting can be noticed.
    env.Set((base / "no-such-dir").string());
    EXPECT_NE(AssetsRoot(), (base / "no-such-dir").string());
    EXPECT_TRUE(Log::Contains("KNOCKABOUT_ASSETS"));
}

TEST_F(Resources, SearchNearTheExecutableTakesTheClosestWithinFourLevels) {
    // Counting up from bin, e is level 1, d 2, c 3, b 4 and a 5. The fixture's own assets folder
    // sits in base at level 6, so the first search finds nothing.
    const fs::path bin = base / "a" / "b" / "c" / "d" / "e" / "bin";
    fs::create_directories(bin);
    EXPECT_FALSE(FindAssetsNear(bin.string()).has_value());

    fs::create_directories(base / "a" / "assets");  // five levels up: too far
    EXPECT_FALSE(FindAssetsNear(bin.string()).has_value());

    // From here on folders are added from far to near, so each new one has to displace the match
    // found before it.
    fs::create_directories(base / "a" / "b" / "assets");  // four levels up
    EXPECT_EQ(FindAssetsNear(bin.string()).value_or(""), (base / "a" / "b" / "assets").string());

    fs::create_directories(base / "a" / "b" / "c" / "d" / "assets");
    EXPECT_EQ(FindAssetsNear(bin.string()).value_or(""), (base / "a" / "b" / "c" / "d" / "assets").string());

    fs::create_directories(bin / "assets");
    EXPECT_EQ(FindAssetsNear(bin.string()).value_or(""), (bin / "assets").string());

    // Starting in x, the search meets a regular file called assets first. It must skip that and go
    // on to the real folder one level up.
    Write(bin / "x" / "assets", "a file, not a folder");
    EXPECT_EQ(FindAssetsNear((bin / "x").string()).value_or(""), (bin / "assets").string());
}

TEST_F(Resources, AnInstalledCopyFindsItsDataUnderItsPrefixWhereverThePrefixMoved) {
    // Deep enough that the fixture's own assets folder is out of reach.
    const fs::path root = base / "1" / "2" / "3" / "4" / "5";
    // The second prefix has a different depth and name, so a lookup tied to one install location
    // would fail on it.
    for (const char* prefix : {"usr", "opt/moved/elsewhere"}) {
        const fs::path bin = root / prefix / "bin";
        fs::create_directories(bin);
        // Finding nothing before the share folder exists proves that the match below comes from
        // that folder.
        EXPECT_FALSE(FindAssetsNear(bin.string()).has_value()) << prefix;
        fs::create_directories(root / prefix / "share" / "knockabout" / "assets");
        EXPECT_EQ(FindAssetsNear(bin.string()).value_or(""),
                  (root / prefix / "share" / "knockabout" / "assets").string())
            << prefix;
    }
}

TEST_F(Resources, WithoutOverrideOrEnvironmentTheRootIsNearTheExecutableOrInTheSource) {
    SetAssetsRoot("");
    // Unset for this scope in case the shell that runs the tests defines it; otherwise it would
    // win over the search.
    ScopedEnv env("KNOCKABOUT_ASSETS", std::nullopt);
    // On Linux this link points to the running program, here the test binary itself.
    const std::string exeDir = fs::read_symlink("/proc/self/exe").parent_path().string();
    // The expected value runs the same search, so the test holds wherever the binary was built. It
    // checks the order of the fallbacks, not the search, which has its own tests above.
    EXPECT_EQ(AssetsRoot(), FindAssetsNear(exeDir).value_or(std::string(KA_SOURCE_DIR) + "/assets"));
}

}  // namespace
}  // namespace ka
