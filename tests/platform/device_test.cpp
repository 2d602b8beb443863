// SPDX-License-Identifier: MIT
#include "platform/device/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/native_bridge.h"
#include "platform/util/log.h"

namespace fs = std::filesystem;

namespace ka {
namespace {

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    // The member m_name is set up before the body runs, so Set can already use it. The old value
    // is copied into m_old because the pointer from getenv may stop being valid once setenv or
    // unsetenv touches the variable. An m_old left at nullopt means the variable did not exist,
    // and the destructor then unsets it again instead of leaving it empty.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old); }
    // An empty string still sets the variable, to nothing; only nullopt removes it. Calling this
    // again in mid-scope leaves m_old alone, so the destructor still goes back to the value from
    // before the scope.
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

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // afterwards the same string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "ka_device_XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_path = pattern;
    }
    ~TempDir() {
        // The overload taking an error_code reports a failed removal through ec instead of
        // throwing a filesystem error, which matters because an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// ---- language -------------------------------------------------------------------------

TEST(DeviceLanguage, CodesMapToEnglishNames) {
    struct Case {
        const char* code;
        const char* name;
    };
    // Only the leading language code counts: it is matched whatever its case, and what follows
    // "_", "-", "." or "@" is ignored. It must match whole, so "e", "eng" and "english" stay
    // Unknown while the three-letter "fil" is known. Both "in" and "id" give Indonesian, and both
    // "iw" and "he" give Hebrew. This function does not look at the region, so "zh_TW" is plain
    // Chinese here.
    const Case cases[] = {
        {"en", "English"},
        {"en_US.UTF-8", "English"},
        {"EN-us", "English"},
        {"fr", "French"},
        {"fr_CA", "French"},
        {"es_419", "Spanish"},
        {"de_DE@euro", "German"},
        {"pt-BR", "Portuguese"},
        {"it_IT", "Italian"},
        {"ru", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"zh-Hans-CN", "Chinese"},
        {"zh_TW", "Chinese"},
        {"ko_KR", "Korean"},
        {"ar_EG", "Arabic"},
        {"tr", "Turkish"},
        {"id", "Indonesian"},
        {"in", "Indonesian"},
        {"vi", "Vietnamese"},
        {"th_TH", "Thai"},
        {"hi_IN", "Hindi"},
        {"pl", "Polish"},
        {"nl_BE", "Dutch"},
        {"nb_NO", "Norwegian"},
        {"he", "Hebrew"},
        {"iw", "Hebrew"},
        {"uk", "Ukrainian"},
        {"sv", "Swedish"},
        {"fil", "Filipino"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx", "Unknown"},
        {"e", "Unknown"},
        {"english", "Unknown"},
        {"eng", "Unknown"},
        {"_en", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageNameForCode(c.code), c.name) << c.code;
}

TEST(DeviceLanguage, TraditionalChineseIsToldApart) {
    struct Case {
        const char* locale;
        const char* region;
        const char* name;
    };
    // The region can come from the second argument, in either case, or from the locale itself. TW,
    // HK and MO select Traditional, and the script tag Hant does so even next to CN. The region
    // matters only for Chinese: French with TW stays French. In "zh.UTF-8@TW" the TW follows "@",
    // so it is a modifier and not a region, and the result is plain Chinese.
    const Case cases[] = {
        {"zh", "TW", "Chinese Traditional"},
        {"zh", "hk", "Chinese Traditional"},
        {"zh", "MO", "Chinese Traditional"},
        {"zh-Hant-CN", "", "Chinese Traditional"},
        {"zh_TW.UTF-8", "", "Chinese Traditional"},
        {"zh", "CN", "Chinese"},
        {"zh-Hans", "", "Chinese"},
        {"zh", "", "Chinese"},
        {"fr", "TW", "French"},
        {"en_HK", "", "English"},
        {"xx_TW", "", "Unknown"},
        {"zh.UTF-8@TW", "", "Chinese"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageNameForLocale(c.locale, c.region), c.name) << c.locale << " " << c.region;
}

TEST(DeviceLanguage, SystemLanguageFollowsTheLocaleEnvironment) {
    struct Case {
        std::optional<std::string> lang;
        std::optional<std::string> language;
        const char* expected;
    };
    // LANG is tried before LANGUAGE: "es_ES" with "it" gives Spanish, while "C.UTF-8" names no
    // language and lets "ja" decide.
    const Case cases[] = {
        {"fr_FR.UTF-8", std::nullopt, "French"},
        {"de_DE", std::nullopt, "German"},
        {"pt_BR.UTF-8", std::nullopt, "Portuguese"},
        {"C", std::nullopt, "Unknown"},
        {std::nullopt, std::nullopt, "Unknown"},
        {"C.UTF-8", "ja", "Japanese"},  // the first recognised preference wins
        {"es_ES", "it", "Spanish"},
        {"zh_TW.UTF-8", std::nullopt, "Chinese Traditional"},
        {"zh_HK", std::nullopt, "Chinese Traditional"},
        {"zh_CN.UTF-8", std::nullopt, "Chinese"},
    };
    // These two take precedence over LANG in the usual locale rules, so a value set on the machine
    // running the tests could decide every case. They stay unset for the whole loop.
    ScopedEnv lcAll("LC_ALL", std::nullopt);
    ScopedEnv lcMessages("LC_MESSAGES", std::nullopt);
    for (const Case& c : cases) {
        // Both are restored at the end of each pass, so no case sees the values of the one before.
        ScopedEnv lang("LANG", c.lang);
        ScopedEnv language("LANGUAGE", c.language);
        EXPECT_EQ(SystemLanguage(), c.expected) << c.lang.value_or("(unset)");
    }
}

// ---- network --------------------------------------------------------------------------

TEST(DeviceNetwork, ReachableUnlessOfflineIsSetOrForced) {
    // The override outlives a single test, so it is cleared first; with nullopt the answer comes
    // from the environment variable.
    SetNetworkReachableOverride(std::nullopt);
    struct Case {
        std::optional<std::string> offline;
        bool reachable;
    };
    // Of these values only "1" means offline. An empty value, "0" and even "yes" leave the network
    // reachable.
    const Case cases[] = {{std::nullopt, true}, {"1", false}, {"0", true}, {"", true}, {"yes", true}};
    for (const Case& c : cases) {
        ScopedEnv env("KNOCKABOUT_OFFLINE", c.offline);
        EXPECT_EQ(IsNetworkReachable(), c.reachable) << c.offline.value_or("(unset)");
    }
    // The override must win in both directions: forced true while the variable says offline, then
    // forced false while the variable is unset.
    ScopedEnv env("KNOCKABOUT_OFFLINE", "1");
    SetNetworkReachableOverride(true);
    EXPECT_TRUE(IsNetworkReachable());
    env.Set(std::nullopt);
    SetNetworkReachableOverride(false);
    EXPECT_FALSE(IsNetworkReachable());
    // Dropping the override hands the decision back to the environment, and keeps the forced false
    // from reaching later tests.
    SetNetworkReachableOverride(std::nullopt);
    EXPECT_TRUE(IsNetworkReachable());
}

// ---- links ----------------------------------------------------------------------------

class DeviceOpenUrl : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    // As a member this is set before SetUp runs and lasts until the fixture is destroyed, so it
    // covers the whole test body. DeviceOpenUrlLaunch unsets the same variable, because its tests
    // need the launch to take place.
    ScopedEnv headless{"KNOCKABOUT_HEADLESS", "1"};
};

TEST_F(DeviceOpenUrl, AcceptedLinksAreEncodedAndLogged) {
    struct Case {
        std::string url;
        std::string opened;
    };
    // The scheme is lowered but the host keeps its case. Characters that do not belong in a URL
    // are percent-encoded, and non-ASCII text is encoded byte by byte, so the two bytes of the
    // accented letter become %C3%A9. A "%" followed by two hex digits is kept as it is, so nothing
    // is encoded twice; any other "%" becomes %25, which turns "%zz%4" into "%25zz%254".
    const Case cases[] = {
        {"https://example.com/a/b?q=1&r=a+b#frag", "https://example.com/a/b?q=1&r=a+b#frag"},
        {"http://example.com/", "http://example.com/"},
        {"market://details?id=com.example.game", "market://details?id=com.example.game"},
        {"HTTPS://Example.com/X", "https://Example.com/X"},
        {"https://example.com/a b", "https://example.com/a%20b"},
        {"https://example.com/?q=\"hi\"", "https://example.com/?q=%22hi%22"},
        {"https://example.com/it's", "https://example.com/it%27s"},
        {"https://example.com/<script>", "https://example.com/%3Cscript%3E"},
        {"https://example.com/{a|b}^`\\", "https://example.com/%7Ba%7Cb%7D%5E%60%5C"},
        {"https://example.com/caf\xC3\xA9", "https://example.com/caf%C3%A9"},
        {"https://example.com/%41%7e", "https://example.com/%41%7e"},
        {"https://example.com/100%", "https://example.com/100%25"},
        {"https://example.com/%zz%4", "https://example.com/%25zz%254"},
        {"https://[::1]:8080/p;x=1,y=2@!$*()", "https://[::1]:8080/p;x=1,y=2@!$*()"},
    };
    for (const Case& c : cases) {
        // Cleared for each link, so the count of one below covers this link alone.
        Log::ClearCaptured();
        EXPECT_TRUE(OpenUrl(c.url)) << c.url;
        EXPECT_EQ(LastOpenedUrl(), c.opened) << c.url;
        // A fatal check, because back() on an empty list would be undefined.
        ASSERT_EQ(Log::Captured().size(), 1u) << c.url;
        EXPECT_EQ(Log::Captured().back().message, "open url: " + c.opened);
    }
}

TEST_F(DeviceOpenUrl, RefusedLinksAreNotOpened) {
    // An accepted link goes first so that LastOpenedUrl has a known value; each refusal below must
    // leave it unchanged.
    ASSERT_TRUE(OpenUrl("https://example.com/before"));
    // These are std::string and not C strings because one case holds a NUL byte. Its explicit
    // length of 23 is the 20 characters up to the last slash plus "a", NUL and "b"; without it the
    // text would end at the NUL and be an acceptable link. The last case is refused for its
    // length, 9020 characters. The scheme must start the string, so a leading space or dash is
    // refused too.
    const std::string cases[] = {
        "ftp://example.com/",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "intent://x#Intent;end",
        "example.com",
        "",
        "https://",
        "https:/example.com",
        " https://example.com",
        "-https://example.com",
        "https://example.com/a\nb",
        "https://example.com/a\rb",
        "https://example.com/a\tb",
        "https://example.com/\x7f",
        std::string("https://example.com/a\0b", 23),
        "https://example.com/" + std::string(9000, 'a'),
    };
    for (const std::string& url : cases) {
        // Also removes the "open url: " line left by the accepted link, which would make the last
        // check fail.
        Log::ClearCaptured();
        EXPECT_FALSE(OpenUrl(url)) << url;
        EXPECT_EQ(LastOpenedUrl(), "https://example.com/before") << url;
        EXPECT_TRUE(Log::Contains("refused")) << url;
        EXPECT_FALSE(Log::Contains("open url: ")) << url;
    }
}

// A stand-in xdg-open on PATH writes what it was given, one argument per line.
class DeviceOpenUrlLaunch : public ::testing::Test {
protected:
    // The bin folder starts empty and args.txt does not exist yet, so each test chooses whether
    // there is an xdg-open to find, and the file appearing proves that it ran.
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        bin = dir.path() / "bin";
        fs::create_directories(bin);
        out = dir.path() / "args.txt";
    }
    // The script writes the argument count and then the arguments to a .tmp file, and renames it
    // only when complete. WaitForArgs polls for the final name, so it cannot read a half-written
    // file. For a single argument u the file holds "1", then u, each on its own line.
    void InstallFakeXdgOpen() {
        const fs::path script = bin / "xdg-open";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything tries to run it.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
                              << out.string() << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string()
                              << "\"\n";
        // Adds the execute permission, which a newly written file lacks and a launch needs.
        fs::permissions(script, fs::perms::owner_all);
    }
    // The launch does not wait; the stand-in writes its file a moment later.
    std::string WaitForArgs() {
        // Waits at most about 10 s (1000 sleeps of 10 ms). If the file never comes, the read below
        // gives an empty string, so the test fails on its comparison and does not hang.
        for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TempDir dir;
    fs::path bin;
    fs::path out;
    // Unset even if the test run itself is headless, since that setting would otherwise carry over
    // into these tests.
    ScopedEnv headless{"KNOCKABOUT_HEADLESS", std::nullopt};
};

TEST_F(DeviceOpenUrlLaunch, PassesTheUrlAsOneArgumentWithoutAShell) {
    InstallFakeXdgOpen();
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    const fs::path marker = dir.path() / "pwned";
    // If a shell ever read this link, the ";" or the "$(...)" would run touch and create the
    // marker file. $IFS takes the place of the space, which would be encoded as %20 and spoil the
    // command.
    const std::string url =
        "https://example.com/?a=1;touch$IFS" + marker.string() + "&b=$(touch$IFS" + marker.string() + ")*";
    ASSERT_TRUE(OpenUrl(url));
    EXPECT_EQ(LastOpenedUrl(), url);  // nothing here needs encoding
    // The leading 1 is the argument count: the link arrived whole, not split at ";" or "&".
    // Waiting here also means that the launch has run before the marker is looked for.
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(Log::Contains("open url: " + url));
}

TEST_F(DeviceOpenUrlLaunch, WithoutXdgOpenTheLinkIsOnlyLogged) {
    ScopedEnv path("PATH", bin.string());  // empty folder: no xdg-open anywhere
    // True means that the link was accepted, not that a browser was started.
    EXPECT_TRUE(OpenUrl("https://example.com/x y"));
    EXPECT_EQ(LastOpenedUrl(), "https://example.com/x%20y");
    EXPECT_TRUE(Log::Contains("open url: https://example.com/x%20y"));
    EXPECT_FALSE(fs::exists(out));
}

// ---- native bridge --------------------------------------------------------------------

// Records what native code handed it.
class RecordingProxy : public NativeProxy {
public:
    // Joins the call into one string, so "onReward" with "coins" and "50" is kept as
    // "onReward|coins|50". The record is made before onInvoke runs, so a call whose hook throws is
    // still in the list.
    void Invoke(std::string_view method, const std::vector<std::string>& args) override {
        std::string line(method);
        for (const std::string& a : args) line += "|" + a;
        calls.push_back(line);
        if (onInvoke) onInvoke(method);
    }
    std::vector<std::string> calls;
    // Optional hook that lets a test act, or throw, in the middle of a delivery. It is checked
    // before use because calling an empty std::function throws.
    std::function<void(std::string_view)> onInvoke;
};

class NativeBridgeTest : public ::testing::Test {
protected:
    // Delivery comes before the logs are cleared, because dropping a leftover callback writes a
    // log line of its own.
    void SetUp() override {
        Log::SetEcho(false);
        NativeBridge::DeliverCallbacks();  // nothing left over from another test
        NativeBridge::ClearCallLog();
        Log::ClearCaptured();
    }
    void TearDown() override {
        // The proxies go first, so the delivery at the end drops what is still queued instead of
        // calling into a test's proxy.
        for (const char* name : {"Ads", "Store", "Share"}) NativeBridge::UnregisterProxy(name);
        NativeBridge::SetBridgeBackend(nullptr);
        NativeBridge::DeliverCallbacks();
    }
};

TEST_F(NativeBridgeTest, DesktopCallsAreLoggedAndReturnDefaults) {
    // With no backend installed each call is only recorded, and the typed variants return an empty
    // string, 0 or false.
    NativeBridge::CallStatic("Ads", "show", {"banner", "top"});
    EXPECT_EQ(NativeBridge::CallStaticString("Store", "price", {"coins_100"}), "");
    EXPECT_EQ(NativeBridge::CallStaticInt("Store", "count", {}), 0);
    EXPECT_FALSE(NativeBridge::CallStaticBool("Ads", "ready", {"video"}));
    const std::vector<std::string> expected = {R"(Ads.show("banner", "top"))", R"(Store.price("coins_100"))",
                                               "Store.count()", R"(Ads.ready("video"))"};
    EXPECT_EQ(NativeBridge::CallLog(), expected);
    ASSERT_EQ(Log::Captured().size(), expected.size());
    // The log carries the same text as the call record, behind the prefix "bridge: ".
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Log::Captured()[i].message, "bridge: " + expected[i]);
    NativeBridge::ClearCallLog();
    EXPECT_TRUE(NativeBridge::CallLog().empty());
}

TEST_F(NativeBridgeTest, CallRecordsQuoteArgumentsUnambiguously) {
    // Quotes and backslashes inside an argument are escaped, so a quote that ends an argument
    // cannot be mistaken for one within it.
    EXPECT_EQ(NativeBridge::FormatCall("C", "m", {"a\"b", "c\\d", "", "x, y"}), R"(C.m("a\"b", "c\\d", "", "x, y"))");
    // Without the quotes both calls would read C.m(a, b). With them, two arguments give "a", "b"
    // and the single one gives "a, b".
    EXPECT_NE(NativeBridge::FormatCall("C", "m", {"a", "b"}), NativeBridge::FormatCall("C", "m", {"a, b"}));
}

class ScriptedBackend : public BridgeBackend {
public:
    // The bridge takes ownership of the backend, so the test cannot ask it afterwards what it saw.
    // Calls go into a vector owned by the test instead, which must exist for as long as the bridge
    // may call this backend.
    explicit ScriptedBackend(std::vector<std::string>* seen) : m_seen(seen) {}
    void CallStatic(std::string_view c, std::string_view m, const std::vector<std::string>& a) override {
        m_seen->push_back("void " + NativeBridge::FormatCall(c, m, a));
    }
    std::string CallStaticString(std::string_view c, std::string_view m, const std::vector<std::string>& a) override {
        m_seen->push_back("string " + NativeBridge::FormatCall(c, m, a));
        // This and the other fixed results differ from the desktop defaults, so a returned value
        // shows which side answered.
        return "$0.99";
    }
    int CallStaticInt(std::string_view c, std::string_view m, const std::vector<std::string>& a) override {
        m_seen->push_back("int " + NativeBridge::FormatCall(c, m, a));
        return 42;
    }
    bool CallStaticBool(std::string_view c, std::string_view m, const std::vector<std::string>& a) override {
        m_seen->push_back("bool " + NativeBridge::FormatCall(c, m, a));
        return true;
    }

private:
    std::vector<std::string>* m_seen;
};

TEST_F(NativeBridgeTest, AnInstalledBackendCarriesTheCalls) {
    std::vector<std::string> seen;
    NativeBridge::SetBridgeBackend(std::make_unique<ScriptedBackend>(&seen));
    NativeBridge::CallStatic("Share", "text", {"hello"});
    EXPECT_EQ(NativeBridge::CallStaticString("Store", "price", {"id"}), "$0.99");
    EXPECT_EQ(NativeBridge::CallStaticInt("Store", "count", {}), 42);
    EXPECT_TRUE(NativeBridge::CallStaticBool("Ads", "ready", {}));
    // The word in front names the variant that was called, which proves that each bridge call
    // reaches the backend method of its own return type.
    EXPECT_EQ(seen, (std::vector<std::string>{R"(void Share.text("hello"))", R"(string Store.price("id"))",
                                              "int Store.count()", "bool Ads.ready()"}));
    EXPECT_EQ(NativeBridge::CallLog().size(), 4u);  // recorded whatever the backend
    EXPECT_FALSE(Log::Contains("bridge: "));        // the desktop stand-in is out of the way

    // A null backend brings the desktop defaults back; the list staying at 4 shows that the old
    // backend is no longer called.
    NativeBridge::SetBridgeBackend(nullptr);
    EXPECT_EQ(NativeBridge::CallStaticInt("Store", "count", {}), 0);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(NativeBridgeTest, CallbacksWaitForDeliveryAndArriveInOrder) {
    RecordingProxy ads;
    NativeBridge::RegisterProxy("Ads", &ads);
    NativeBridge::PostCallback("Ads", "onLoaded", {"banner"});
    NativeBridge::PostCallback("Ads", "onReward", {"coins", "50"});
    NativeBridge::PostCallback("Ads", "onClosed", {});
    // Posting only queues a callback; the proxy is not called until delivery.
    EXPECT_TRUE(ads.calls.empty());
    NativeBridge::DeliverCallbacks();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"onLoaded|banner", "onReward|coins|50", "onClosed"}));
    // The queue was emptied by the first delivery, so a second one repeats nothing.
    NativeBridge::DeliverCallbacks();
    EXPECT_EQ(ads.calls.size(), 3u);
}

TEST_F(NativeBridgeTest, CallbacksForUnregisteredOrGoneProxiesAreDropped) {
    RecordingProxy store;
    auto ads = std::make_unique<RecordingProxy>();
    NativeBridge::RegisterProxy("Ads", ads.get());
    NativeBridge::RegisterProxy("Store", &store);
    // The proxy is looked up by name at delivery, not when the callback is posted. So a1, s1 and
    // s2 are dropped although their proxies were registered when they were posted.
    NativeBridge::PostCallback("Ads", "a1", {});
    NativeBridge::PostCallback("Store", "s1", {});
    NativeBridge::PostCallback("Share", "x", {});  // never registered
    ads.reset();                                   // destroyed before delivery
    NativeBridge::PostCallback("Store", "s2", {});
    NativeBridge::UnregisterProxy("Store");
    NativeBridge::PostCallback("Store", "s3", {});
    NativeBridge::DeliverCallbacks();
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(Log::Contains("no proxy for Ads"));
    EXPECT_TRUE(Log::Contains("no proxy for Share"));

    // Registering the name again does not bring s1, s2 or s3 back; dropped callbacks are gone, and
    // only s4 arrives.
    NativeBridge::RegisterProxy("Store", &store);
    NativeBridge::PostCallback("Store", "s4", {});
    NativeBridge::DeliverCallbacks();
    EXPECT_EQ(store.calls, std::vector<std::string>{"s4"});
}

TEST_F(NativeBridgeTest, DeliveryFollowsChangesMadeByEarlierCallbacks) {
    RecordingProxy ads, store, replacement;
    // The hook changes the registrations and the queue while DeliverCallbacks is still working
    // through that queue, so each change must already count for the next callback in it.
    ads.onInvoke = [&](std::string_view method) {
        if (method == "unhookStore") NativeBridge::UnregisterProxy("Store");
        if (method == "swapAds") NativeBridge::RegisterProxy("Ads", &replacement);
        if (method == "again") NativeBridge::PostCallback("Ads", "later", {});
    };
    NativeBridge::RegisterProxy("Ads", &ads);
    NativeBridge::RegisterProxy("Store", &store);
    // In order: "again" posts "later" for the next delivery; "unhookStore" removes Store, so "s"
    // is dropped; "swapAds" puts the replacement under the same name, so "toNew" goes there and
    // not to the old proxy.
    NativeBridge::PostCallback("Ads", "again", {});
    NativeBridge::PostCallback("Ads", "unhookStore", {});
    NativeBridge::PostCallback("Store", "s", {});
    NativeBridge::PostCallback("Ads", "swapAds", {});
    NativeBridge::PostCallback("Ads", "toNew", {});
    NativeBridge::DeliverCallbacks();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"again", "unhookStore", "swapAds"}));
    EXPECT_TRUE(store.calls.empty());
    EXPECT_EQ(replacement.calls, std::vector<std::string>{"toNew"});
    // Posted while delivering: waits for the next frame.
    NativeBridge::DeliverCallbacks();
    // The old proxy's hook posted "later", yet the replacement receives it, because the name is
    // resolved only when it is delivered.
    EXPECT_EQ(replacement.calls, (std::vector<std::string>{"toNew", "later"}));
}

TEST_F(NativeBridgeTest, AThrowingProxyDoesNotStopTheOthers) {
    RecordingProxy ads;
    ads.onInvoke = [](std::string_view method) {
        if (method == "bad") throw std::runtime_error("boom");
    };
    NativeBridge::RegisterProxy("Ads", &ads);
    NativeBridge::PostCallback("Ads", "bad", {});
    NativeBridge::PostCallback("Ads", "good", {});
    NativeBridge::DeliverCallbacks();
    // "bad" is listed because the proxy records a call before its hook throws; "good" shows that
    // delivery went on with the rest of the queue.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"bad", "good"}));
    EXPECT_TRUE(Log::Contains("Ads.bad threw: boom"));
}

TEST_F(NativeBridgeTest, CallbacksPostedFromOtherThreadsAllArrive) {
    RecordingProxy ads;
    NativeBridge::RegisterProxy("Ads", &ads);
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // The thread number t is captured by value, since the loop variable changes while the
            // threads run. Each thread posts its own rising numbers, which the check below uses to
            // test the order.
            for (int i = 0; i < kEach; ++i)
                NativeBridge::PostCallback("Ads", "t" + std::to_string(t), {std::to_string(i)});
        });
    // All posting must be over before the one delivery, or callbacks posted late would miss it and
    // the count would fall short of 4 * 200 = 800. Delivery then runs on this thread alone, so the
    // list of calls needs no lock.
    for (auto& th : threads) th.join();
    NativeBridge::DeliverCallbacks();
    ASSERT_EQ(ads.calls.size(), static_cast<std::size_t>(kThreads * kEach));
    // The next number expected from each thread. Threads may interleave in any way, but the
    // callbacks of one thread must keep their order.
    std::vector<int> next(kThreads, 0);
    for (const std::string& c : ads.calls) {
        // The second character is the thread's digit, so "t2|17" belongs to thread 2 and must come
        // when next[2] is 17. This reads a single digit, so it holds for at most ten threads.
        int t = c[1] - '0';
        EXPECT_EQ(c, "t" + std::to_string(t) + "|" + std::to_string(next[t]++));
    }
}

}  // namespace
}  // namespace ka
