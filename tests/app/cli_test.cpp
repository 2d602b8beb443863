#include <gtest/gtest.h>

#include "app/cli.h"

namespace ka {
namespace {

TEST(CliTest, ParsesEveryOption) {
    // --headless has no renderer for --screenshot, so it is parsed on a line of its own.
    EXPECT_TRUE(ParseCommandLine({"--headless", "--frames", "30"}).options.headless);
    EXPECT_FALSE(ParseCommandLine({"--frames", "30"}).options.headless);
    CliResult r = ParseCommandLine({"--frames", "30", "--seed", "42", "--width", "800", "--height",
                                    "600", "--screenshot", "a.png", "--scene", "Demo", "--fullscreen"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.scene, "Demo");
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen);
    CliResult fight = ParseCommandLine({"--mode", "single", "--weapon-blue", "30", "--weapon-red", "0", "--arena",
                                        "31", "--level", "9"});
    ASSERT_EQ(fight.error, "");
    EXPECT_EQ(fight.options.mode, "single");
    EXPECT_EQ(fight.options.weaponBlue, 30);
    EXPECT_EQ(fight.options.weaponRed, 0);
    EXPECT_EQ(fight.options.arena, 31);
    EXPECT_EQ(fight.options.level, 9);
}

TEST(CliTest, AnyFightOptionStartsAFightAndNoneOpensTheMenu) {
    struct Case {
        std::vector<std::string> args;
        bool fight;
        std::optional<bool> bars;
        bool swordDuel = false;
    };
    for (const Case& c : std::vector<Case>{{{}, false, std::nullopt},
                                           {{"--sword-duel"}, true, std::nullopt, true},
                                           {{"--seed", "3", "--frames", "10"}, false, std::nullopt},
                                           {{"--scene", "GamePlay"}, false, std::nullopt},
                                           {{"--mode", "multi"}, true, std::nullopt},
                                           {{"--weapon-blue", "3"}, true, std::nullopt},
                                           {{"--weapon-red", "0"}, true, std::nullopt},
                                           {{"--arena", "5"}, true, std::nullopt},
                                           {{"--level", "2"}, true, std::nullopt},
                                           {{"--health-bars", "on"}, true, true},
                                           {{"--health-bars", "off", "--mode", "single"}, true, false}}) {
        CliResult r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.fight, c.fight) << (c.args.empty() ? "no options" : c.args[0]);
        EXPECT_EQ(r.options.healthBars, c.bars) << (c.args.empty() ? "no options" : c.args[0]);
        EXPECT_EQ(r.options.swordDuel, c.swordDuel) << (c.args.empty() ? "no options" : c.args[0]);
    }
}

TEST(CliTest, RejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{{{"--frames"}, "needs a value"},
                                           {{"--frames", "0"}, "positive"},
                                           {{"--frames", "12x"}, "positive"},
                                           {{"--seed", "-3"}, "non-negative"},
                                           {{"--width", "20"}, "160"},
                                           {{"--mode", "solo"}, "single, multi or survival"},
                                           {{"--weapon-red", "31"}, "0 to 30"},
                                           {{"--arena", "-1"}, "0 to 31"},
                                           {{"--level", "0"}, "1 to 9"},
                                           {{"--health-bars", "yes"}, "on or off"},
                                           {{"--health-bars"}, "needs a value"},

                                           {{"--bogus"}, "unknown option '--bogus'"},
                                           {{"stray"}, "unknown option 'stray'"},
                                           {{"--headless", "--screenshot", "x.png"}, "cannot be used with --headless"},
                                           {{"--screenshot", "x.png", "--headless"}, "cannot be used with --headless"}}) {
        CliResult r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(CliTest, LangTakesOnlyAFileSafeLanguageCode) {
    struct Case {
        std::vector<std::string> args;
        std::string lang;  // expected code; empty with `error` set for a refused line
        bool error;
    };
    for (const Case& c : std::vector<Case>{{{}, "", false},
                                           {{"--lang", "fr"}, "fr", false},
                                           {{"--lang", "zh-rTW"}, "zh-rTW", false},
                                           {{"--lang"}, "", true},
                                           {{"--lang", ""}, "", true},
                                           {{"--lang", "../secret"}, "", true},
                                           {{"--lang", "fr/x"}, "", true},
                                           {{"--lang", "-fr"}, "", true},
                                           {{"--lang", "abcdefghijklmnopq"}, "", true}}) {
        CliResult r = ParseCommandLine(c.args);
        std::string shown = c.args.size() > 1 ? c.args[1] : "(none)";
        EXPECT_EQ(!r.error.empty(), c.error) << shown << ": " << r.error;
        EXPECT_EQ(r.options.lang, c.lang) << shown;
    }
}

TEST(CliTest, SceneIsUnsetUntilGivenAndKeepsAnEmptyNameForTheSceneCheck) {
    EXPECT_FALSE(ParseCommandLine({}).options.scene.has_value());
    CliResult empty = ParseCommandLine({"--scene", ""});
    ASSERT_EQ(empty.error, "");
    EXPECT_EQ(empty.options.scene, std::optional<std::string>(""));
}

TEST(CliTest, SimRejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option '--bogus'"},
                                           {{"--rounds", "3", "--bogus"}, "unknown option '--bogus'"},
                                           {{"stray", "1"}, "unknown option 'stray'"},
                                           {{"--rounds"}, "--rounds needs a value"},
                                           {{"--snapshots"}, "--snapshots needs a value"},
                                           {{"--rounds", "0"}, "1 to 1000000"}}) {
        SimCliResult r = ParseSimCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
    EXPECT_EQ(ParseSimCommandLine({"--rounds", "3", "--json", "--snapshots", "d"}).error, "");
}

}  // namespace
}  // namespace ka
