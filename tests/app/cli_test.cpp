// SPDX-License-Identifier: MIT
#include "app/cli.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

// Feeds argument lists to the game's parser and to the simulator's and checks the options and
// error text they return. Each parser gives back one result whose error is "" for an accepted
// line, so the tests look at the error before they trust the options. Most rules are tables of
// cases run through a loop, where a new rule usually means a new row. Refusals are mostly matched
// by a fragment of the message, which leaves the rest of the wording free to change. The tests
// share no state and can run in any order.
TEST(CliTest, ParsesEveryOption) {
    // --headless has no renderer for --screenshot, so it is parsed on a line of its own.
    EXPECT_TRUE(ParseCommandLine({"--headless", "--frames", "30"}).options.headless);
    // The same line without the flag, which proves that headless comes from the flag and is not
    // the default.
    EXPECT_FALSE(ParseCommandLine({"--frames", "30"}).options.headless);
    CliResult r = ParseCommandLine({"--frames", "30", "--seed", "42", "--width", "800", "--height", "600",
                                    "--screenshot", "a.png", "--scene", "Demo", "--fullscreen"});
    // ASSERT ends the test here if the line was refused; the checks below would otherwise fail one
    // after another for that single reason.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.scene, "Demo");
    EXPECT_TRUE(r.options.fullscreen);
    // The two flags set the same option and the later one wins, so --windowed undoes --fullscreen.
    EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen);
    // These values sit on the edges of their ranges: 30 and 0 for the weapons (0 to 30), 31 for
    // the arena (0 to 31) and 9 for the level (1 to 9). A range narrowed by one at any of these
    // ends fails here.
    CliResult fight = ParseCommandLine(
        {"--mode", "single", "--weapon-blue", "30", "--weapon-red", "0", "--arena", "31", "--level", "9"});
    ASSERT_EQ(fight.error, "");
    EXPECT_EQ(fight.options.mode, "single");
    EXPECT_EQ(fight.options.weaponBlue, 30);
    EXPECT_EQ(fight.options.weaponRed, 0);
    EXPECT_EQ(fight.options.arena, 31);
    EXPECT_EQ(fight.options.level, 9);
}

// One fight option is enough to set fight, while seed, frames and scene leave it false. healthBars
// is optional, so "not given" stays distinct from "off": the --mode row expects no value, the last
// row expects false. Rows that leave out swordDuel expect it to be false.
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
        // The first row has no arguments, so reading args[0] for the failure message has to be
        // guarded.
        EXPECT_EQ(r.options.fight, c.fight) << (c.args.empty() ? "no options" : c.args[0]);
        EXPECT_EQ(r.options.healthBars, c.bars) << (c.args.empty() ? "no options" : c.args[0]);
        EXPECT_EQ(r.options.swordDuel, c.swordDuel) << (c.args.empty() ? "no options" : c.args[0]);
    }
}

// Each row is a line that must be refused, paired with words its message must contain, so that the
// player learns the reason and not just that something failed.
TEST(CliTest, RejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Several values lie one step outside a range: weapon 31, arena -1, level 0. "12x" checks that
    // digits followed by other text are not read as 12. The screenshot and headless pair appears
    // in both orders, because the conflict must be found whichever option comes first.
    for (const Case& c :
         std::vector<Case>{{{"--frames"}, "needs a value"},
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
        // find returns npos when the fragment is absent, so an accepted line, whose error is "",
        // fails here too.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

// Accepts short codes such as "fr" and "zh-rTW" and refuses what would be unfit in a file name: a
// slash, dots leading to a parent folder, a leading dash, an empty code and one of 17 letters.
// Leaving the option out is no error and gives "".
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
        // A row can be empty or hold only the option, so the value is read only when there is a
        // second argument.
        std::string shown = c.args.size() > 1 ? c.args[1] : "(none)";
        // Compares both ways: a refused line needs some error text, and an accepted one must have
        // none.
        EXPECT_EQ(!r.error.empty(), c.error) << shown << ": " << r.error;
        // Checked for refused rows as well, so a bad code must not be left behind in the options.
        EXPECT_EQ(r.options.lang, c.lang) << shown;
    }
}

// The parser keeps three cases apart: no --scene gives an empty optional, --scene "" gives an
// optional holding "", and a name gives that name. An empty name is not an error at this stage.
TEST(CliTest, SceneIsUnsetUntilGivenAndKeepsAnEmptyNameForTheSceneCheck) {
    EXPECT_FALSE(ParseCommandLine({}).options.scene.has_value());
    CliResult empty = ParseCommandLine({"--scene", ""});
    ASSERT_EQ(empty.error, "");
    EXPECT_EQ(empty.options.scene, std::optional<std::string>(""));
}

// The simulator has a parser and a result type of its own, so its refusals are tested separately
// from the game's.
TEST(CliTest, SimRejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The second row puts the unknown option after a valid pair, which shows that parsing carries
    // on past --rounds 3 and still finds it. In the third row "stray" is refused although a value
    // follows it.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option '--bogus'"},
                                           {{"--rounds", "3", "--bogus"}, "unknown option '--bogus'"},
                                           {{"stray", "1"}, "unknown option 'stray'"},
                                           {{"--rounds"}, "--rounds needs a value"},
                                           {{"--snapshots"}, "--snapshots needs a value"},
                                           {{"--rounds", "0"}, "1 to 1000000"}}) {
        SimCliResult r = ParseSimCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
    // A good line for contrast: --json takes no value, so the --snapshots after it must still be
    // read as an option.
    EXPECT_EQ(ParseSimCommandLine({"--rounds", "3", "--json", "--snapshots", "d"}).error, "");
}

// "--opt=value" is the same line as "--opt value", for the game and for the simulator.
TEST(CliTest, EqualsFormReadsAsTheSpacedForm) {
    // The two members hold the same request in both spellings, and each row is parsed twice.
    struct Case {
        std::vector<std::string> equals, spaced;
    };
    // Only the first equals sign separates option from value: "--screenshot=a=b.png" must give
    // "a=b.png". The --level row is refused in both forms, and the messages must be identical.
    for (const Case& c : std::vector<Case>{
             {{"--width=800", "--height=600"}, {"--width", "800", "--height", "600"}},
             {{"--seed=42", "--frames=7"}, {"--seed", "42", "--frames", "7"}},
             {{"--scene=Demo", "--mode=single"}, {"--scene", "Demo", "--mode", "single"}},
             {{"--screenshot=a=b.png"}, {"--screenshot", "a=b.png"}},
             {{"--lang=fr", "--vsync=off"}, {"--lang", "fr", "--vsync", "off"}},
             {{"--level=0"}, {"--level", "0"}},  // the same refusal too
         }) {
        // Comparing the two results shows that the forms agree, not that either is right; a parser
        // that ignored both would pass. The fixed values checked after the loop close that gap.
        CliResult a = ParseCommandLine(c.equals), b = ParseCommandLine(c.spaced);
        EXPECT_EQ(a.error, b.error) << c.equals[0];
        EXPECT_EQ(a.options.width, b.options.width);
        EXPECT_EQ(a.options.height, b.options.height);
        EXPECT_EQ(a.options.seed, b.options.seed);
        EXPECT_EQ(a.options.frames, b.options.frames);
        EXPECT_EQ(a.options.scene, b.options.scene);
        EXPECT_EQ(a.options.mode, b.options.mode);
        EXPECT_EQ(a.options.screenshot, b.options.screenshot);
        EXPECT_EQ(a.options.lang, b.options.lang);
        EXPECT_EQ(a.options.vsync, b.options.vsync);
    }
    EXPECT_EQ(ParseCommandLine({"--width=800"}).options.width, 800);
    EXPECT_EQ(ParseCommandLine({"--screenshot=a=b.png"}).options.screenshot, "a=b.png");
    // Makes sure the --level row above compared two refusals and not two empty errors.
    EXPECT_NE(ParseCommandLine({"--level=0"}).error, "");

    // The simulator's parser gets the same check against fixed values, with one option each for a
    // count, a seed, an on/off switch and a time.
    SimCliResult sim = ParseSimCommandLine({"--rounds=3", "--seed=9", "--health-bars=off", "--time-limit=20"});
    ASSERT_EQ(sim.error, "");
    EXPECT_EQ(sim.rounds, 3);
    EXPECT_EQ(sim.seed, 9u);
    EXPECT_FALSE(sim.healthBars);
    // 20 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(sim.timeLimit, 20.0f);
    EXPECT_NE(ParseSimCommandLine({"--rounds=0"}).error.find("1 to 1000000"), std::string::npos);
}

// A flag written with "=value" must be refused, not accepted with the value ignored:
// "--headless=1" is an error even though 1 might seem to mean on. The game's flags and the
// simulator's go through their own parsers.
TEST(CliTest, FlagsRefuseAValue) {
    for (const char* flag : {"--headless=1", "--fullscreen=yes", "--verbose=2", "--help=x"})
        EXPECT_NE(ParseCommandLine({flag}).error.find("takes no value"), std::string::npos) << flag;
    for (const char* flag : {"--json=1", "--breakdown=no"})
        EXPECT_NE(ParseSimCommandLine({flag}).error.find("takes no value"), std::string::npos) << flag;
    // A value that merely looks like an option still belongs to its option.
    EXPECT_EQ(ParseCommandLine({"--vsync", "=on"}).error, "--vsync is on or off, not '=on'");
}

// The Given fields record that an option was on the line, apart from the value it holds. That lets
// a caller tell a default from a choice, as with --windowed, which leaves fullscreen off but still
// sets fullscreenGiven.
TEST(CliTest, WindowVsyncAndLogLevelOptions) {
    // The defaults for an empty line: vsync on, verbosity 0, nothing marked as given.
    CliOptions plain = ParseCommandLine({}).options;
    EXPECT_TRUE(plain.vsync);
    EXPECT_EQ(plain.verbosity, 0);
    EXPECT_FALSE(plain.fullscreenGiven || plain.widthGiven || plain.heightGiven);
    struct Case {
        std::vector<std::string> args;
        bool vsync, fullscreenGiven, widthGiven, heightGiven;
        int verbosity;
    };
    // Verbosity is replaced, not added up: "--verbose --quiet" must end at -1, where a sum of 1
    // and -1 would give 0. Width and height are marked separately, so giving one must leave the
    // other unmarked.
    for (const Case& c : std::vector<Case>{{{"--vsync", "off"}, false, false, false, false, 0},
                                           {{"--vsync=on", "--verbose"}, true, false, false, false, 1},
                                           {{"--quiet", "--windowed"}, true, true, false, false, -1},
                                           {{"--verbose", "--quiet"}, true, false, false, false, -1},
                                           {{"--fullscreen", "--width", "900"}, true, true, true, false, 0},
                                           {{"--height=500"}, true, false, false, true, 0}}) {
        CliResult r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args[0];
        EXPECT_EQ(r.options.vsync, c.vsync) << c.args[0];
        EXPECT_EQ(r.options.fullscreenGiven, c.fullscreenGiven) << c.args[0];
        EXPECT_EQ(r.options.widthGiven, c.widthGiven) << c.args[0];
        EXPECT_EQ(r.options.heightGiven, c.heightGiven) << c.args[0];
        EXPECT_EQ(r.options.verbosity, c.verbosity) << c.args[0];
    }
    EXPECT_NE(ParseCommandLine({"--vsync", "maybe"}).error.find("on or off"), std::string::npos);
}

// The help names everything a player can pass or set.
TEST(CliTest, HelpListsEveryOptionTheEnvironmentTheProgressFolderAndTheControls) {
    // The word list below is kept by hand and not taken from the parser, so a new option has to be
    // added to it before this test can guard its help text.
    const std::string help = UsageText();
    for (const char* word : {"--help",
                             "--version",
                             "--windowed",
                             "--fullscreen",
                             "--width",
                             "--height",
                             "--vsync",
                             "--verbose",
                             "--quiet",
                             "--seed",
                             "--headless",
                             "--frames",
                             "--screenshot",
                             "--scene",
                             "--mode",
                             "--weapon-blue",
                             "--weapon-red",
                             "--arena",
                             "--level",
                             "--lang",
                             "knockabout sim",
                             "--opt=value",
                             "single",
                             "multi",
                             "survival",
                             "Menu1",
                             "GamePlay",
                             "KNOCKABOUT_DATA_DIR",
                             "KNOCKABOUT_ASSETS",
                             "KNOCKABOUT_ANALYTICS_KEY",
                             "SDL_VIDEODRIVER",
                             "settings.db",
                             ".local/share/Knockabout",
                             "W A S D",
                             "arrow keys",
                             "controller",
                             "F11"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // Every option the parser takes is in the help: one without a value parses cleanly.
    for (const char* flag : {"--windowed", "--fullscreen", "--verbose", "--quiet", "--headless"}) {
        // Ties the two sides together: the flag has to be accepted by the parser as well as named
        // in the help.
        EXPECT_EQ(ParseCommandLine({flag}).error, "") << flag;
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The simulator prints a help text of its own, so options it shares by name with the game,
    // such as --arena and --seed, are looked for again here.
    const std::string sim = SimUsageText();
    for (const char* word :
         {"--rounds", "--blue-level", "--red-level", "--blue-weapon", "--red-weapon", "--arena", "--health-bars",
          "--seed", "--time-limit", "--json", "--breakdown", "--snapshots", "--opt=value"})
        EXPECT_NE(sim.find(word), std::string::npos) << word;
}

// Recording keeps in gameArgs the options that shape the game, and replaying refuses to have them
// given again. Options that affect only the window, the log or how long the run lasts are allowed
// with a replay.
TEST(CliTest, RecordAndReplayOptions) {
    CliResult rec = ParseCommandLine({"--record", "fight.replay", "--mode", "single", "--level=7", "--seed", "5"});
    ASSERT_EQ(rec.error, "");
    EXPECT_EQ(rec.options.record, "fight.replay");
    // record and replay are separate fields; the one that was not used stays "".
    EXPECT_EQ(rec.options.replay, "");
    EXPECT_TRUE(rec.options.fight);
    // The options that shape the game are kept as given, the others are not.
    EXPECT_EQ(rec.options.gameArgs, (std::vector<std::string>{"--mode", "single", "--level", "7"}));
    CliResult all = ParseCommandLine(
        {"--headless", "--frames",      "9",         "--weapon-blue", "3",       "--weapon-red", "4",      "--arena",
         "5",          "--health-bars", "off",       "--sword-duel",  "--scene", "Menu1",        "--lang", "fr",
         "--ads",      "off",           "--verbose", "--width",       "800"});
    ASSERT_EQ(all.error, "");
    // The kept options stay in the order of the line, each with its value. --headless, --frames,
    // --verbose and --width drop out from between them, values included.
    EXPECT_EQ(all.options.gameArgs,
              (std::vector<std::string>{"--weapon-blue", "3", "--weapon-red", "4", "--arena", "5", "--health-bars",
                                        "off", "--sword-duel", "--scene", "Menu1", "--lang", "fr", "--ads", "off"}));
    CliResult play = ParseCommandLine({"--replay", "fight.replay", "--headless", "--frames", "100"});
    ASSERT_EQ(play.error, "");
    EXPECT_EQ(play.options.replay, "fight.replay");
    // --headless and --frames are accepted beside --replay but are not game options, so nothing is
    // kept.
    EXPECT_TRUE(play.options.gameArgs.empty());
    // Window, vsync and log options do not clash with a replay, and neither does a screenshot when
    // the run has a renderer.
    EXPECT_EQ(ParseCommandLine({"--replay=f", "--fullscreen", "--vsync", "off", "--quiet"}).error, "");
    EXPECT_EQ(ParseCommandLine({"--replay", "f", "--screenshot", "end.png"}).error, "");

    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A missing value and an empty one get different messages: "--record" alone needs a value,
    // while "--record" with "" needs a file name. A clash with --replay names the option to drop,
    // and the --arena row shows that it is found when --replay comes second. --seed is refused
    // here too, although gameArgs never holds it.
    for (const Case& c : std::vector<Case>{{{"--record"}, "--record needs a value"},
                                           {{"--replay"}, "--replay needs a value"},
                                           {{"--record", ""}, "--record needs a file name"},
                                           {{"--replay="}, "--replay needs a file name"},
                                           {{"--replay", "a", "--record", "b"}, "cannot be used together"},
                                           {{"--replay", "a", "--seed", "3"}, "drop --seed"},
                                           {{"--replay", "a", "--mode", "single"}, "drop --mode"},
                                           {{"--arena", "2", "--replay", "a"}, "drop --arena"},
                                           {{"--replay", "a", "--sword-duel"}, "drop --sword-duel"},
                                           {{"--replay", "a", "--lang", "fr"}, "drop --lang"}}) {
        CliResult r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

// --save-replays names a folder and --save-if narrows which rounds are saved, so the second is
// refused without the first. Both are "" when not given.
TEST(CliTest, SimSaveReplaysOptions) {
    SimCliResult none = ParseSimCommandLine({"--rounds", "3"});
    EXPECT_EQ(none.saveReplays, "");
    EXPECT_EQ(none.saveIf, "");
    SimCliResult r = ParseSimCommandLine({"--save-replays", "out", "--save-if", "undecided,idle-won"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.saveReplays, "out");
    // The list is checked against the known words but kept as the text that was typed, commas
    // included.
    EXPECT_EQ(r.saveIf, "undecided,idle-won");
    // Each condition must be accepted alone, and a pair is accepted in an order other than the one
    // used above.
    for (const char* which : {"undecided", "idle-won", "upset", "upset,undecided"})
        EXPECT_EQ(ParseSimCommandLine({"--save-replays=d", std::string("--save-if=") + which}).error, "") << which;
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // An unknown condition is quoted back in the message, and an empty list is answered with the
    // valid choices. The last row refuses a combination: saving replays does not go with survival
    // mode.
    for (const Case& c : std::vector<Case>{{{"--save-replays"}, "--save-replays needs a value"},
                                           {{"--save-replays", ""}, "needs a folder"},
                                           {{"--save-replays", "d", "--save-if", "won"}, "not 'won'"},
                                           {{"--save-replays", "d", "--save-if", ""}, "undecided, idle-won, upset"},
                                           {{"--save-if", "upset"}, "--save-if needs --save-replays"},
                                           {{"--save-replays", "d", "--mode", "survival"}, "not survival runs"}}) {
        SimCliResult s = ParseSimCommandLine(c.args);
        EXPECT_NE(s.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << s.error;
    }
    // Checks the help for the option together with its placeholder, DIR or FILE, so the reader
    // also sees that a value is expected.
    EXPECT_NE(SimUsageText().find("--save-replays DIR"), std::string::npos);
    EXPECT_NE(SimUsageText().find("--save-if"), std::string::npos);
    EXPECT_NE(UsageText().find("--record FILE"), std::string::npos);
    EXPECT_NE(UsageText().find("--replay FILE"), std::string::npos);
}

}  // namespace
}  // namespace ka
