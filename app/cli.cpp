// SPDX-License-Identifier: MIT
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "app/replay.h"

namespace ka {

namespace {
// "--width=800" reads as "--width" "800". `fromEquals[i]` marks the values split off, so
// an option that takes none can say so.
std::vector<std::string> SplitEquals(const std::vector<std::string>& args, std::vector<bool>& fromEquals) {
    // A word is split at its first '=', so "--lang=a=b" gives "--lang" and "a=b". Words without
    // leading dashes, "-h=1", and "--=x" (its '=' is at index 2, leaving no name) pass through
    // whole. Every push to `out` has a matching push to `fromEquals`, and the parsers rely on the
    // two having the same length and indices.
    std::vector<std::string> out;
    // The flags are looked up by the index of the word in the result, so anything left from the
    // caller would shift them all.
    fromEquals.clear();
    for (const std::string& a : args) {
        const auto eq = a.find('=');
        if (a.rfind("--", 0) == 0 && eq != std::string::npos && eq > 2) {
            out.push_back(a.substr(0, eq));
            fromEquals.push_back(false);
            // "--opt=" still pushes an empty word here. The option then sees an empty value
            // instead of taking the next argument or reporting a missing one.
            out.push_back(a.substr(eq + 1));
            fromEquals.push_back(true);
        } else {
            out.push_back(a);
            fromEquals.push_back(false);
        }
    }
    return out;
}

// True only when the whole text is one number that fits in T. Empty text, a leading space or '+',
// trailing characters and overflow all fail, and so does a minus sign when T is unsigned. On
// failure `out` may keep its old value, so callers give it a starting value and test the result
// first.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use and still reports success: for "800px"
    // it reads 800 and leaves `ptr` at the 'p'. Comparing `ptr` with the end of the text is what
    // refuses such input.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

// The defaults and ranges in this text are typed by hand. They repeat the initial values in
// CliOptions and the checks in ParseCommandLine, so a change there has to be made here too. main
// prints it to stdout for --help and to stderr after a parse error.
std::string UsageText() {
    return "usage: knockabout [options]\n"
           "       knockabout sim [options]   computer-against-computer rounds, no window\n"
           "                                  (knockabout sim --help lists its options)\n"
           "Options take their value as '--opt value' or '--opt=value'.\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --windowed             start in a window\n"
           "  --fullscreen           start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --width N, --height N  window size (default 1280x720)\n"
           "                         without these three the last run's window comes back\n"
           "  --vsync on|off         present on the display's refresh (default on); off paces\n"
           "                         frames by the clock, one per refresh\n"
           "  --verbose              also print debug lines (adverts, analytics, music)\n"
           "  --quiet                print errors only\n"
           "  --seed N               seed of the game's random numbers\n"
           "  --headless             no window and no sound, frames as fast as possible\n"
           "  --frames N             quit after N game frames (of 0.02 s each)\n"
           "  --screenshot FILE      write the last frame to FILE (PNG) before quitting\n"
           "  --scene NAME           start in the scene NAME\n"
           "  --mode MODE            single (against the computer), multi (two players, default)\n"
           "                         or survival\n"
           "  --weapon-blue N        weapon 1 to 30 of the blue fighter (0: random)\n"
           "  --weapon-red N         weapon 1 to 30 of the red fighter (0: random)\n"
           "  --arena N              arena 0 to 31 (21: random)\n"
           "  --level N              computer level 1 to 9\n"
           "  --health-bars on|off   decide rounds by life bars too\n"
           "  --sword-duel           two-player fights: a free sword for each player, steered by\n"
           "                         the same stick as their fighter\n"
           "                         (without any of the fight options the menu opens)\n"
           "  --ads MODE             rewarded (sponsor breaks for rewarded videos, default), full\n"
           "                         (breaks and house cards between fights) or off (no adverts:\n"
           "                         every video answers that none is ready)\n"
           "  --lang CODE            texts in this language (fr, de, es, zh-rTW ...) instead of\n"
           "                         the system's; English where a text has no translation\n"
           "  --record FILE          write this run's replay to FILE when it ends: the seed, the\n"
           "                         options and every input of the game, menu included\n"
           "  --replay FILE          play a replay back (a recorded game, or a simulator round\n"
           "                         kept with sim --save-replays), in a window or --headless\n"
           "\n"
           "Scenes: splpage (the splash), Menu1 (the menu, default after the splash), GamePlay\n"
           "(a fight), Demo. Modes: single, multi, survival.\n"
           "\n"
           "Controls:\n"
           "  blue fighter           W A S D, or the first game controller's left stick\n"
           "  red fighter            arrow keys, or the second controller's left stick\n"
           "                         (against the computer every key drives the blue fighter)\n"
           "  mouse or touch         the on-screen joysticks and buttons\n"
           "  Escape                 back out of the loading screen\n"
           "  M                      music on or off\n"
           "  F11, Alt+Enter         fullscreen on or off\n"
           "\n"
           "Progress (coins, weapons, skins, scores, window) is kept in settings.db in\n"
           "$XDG_DATA_HOME/Knockabout/Knockabout/ (~/.local/share/Knockabout/Knockabout/ by default).\n"
           "\n"
           "Environment:\n"
           "  KNOCKABOUT_DATA_DIR       keep progress in this folder instead (made if missing)\n"
           "  KNOCKABOUT_ASSETS         the assets folder, in place of the installed one\n"
           "  KNOCKABOUT_ANALYTICS_KEY  analytics key: 20 capital letters and digits\n"
           "  SDL_VIDEODRIVER           offscreen draws into memory with no display (with\n"
           "                            --screenshot); x11 or wayland picks the display system\n";
}

// Reads the words from left to right and stops at the first error, which leaves the options partly
// filled, so callers must look at `error` before using them. A repeated option overwrites the
// earlier one. --help does not end the parse: "--help --bogus" is still an error. The checks
// between options run after the loop, so they do not depend on the order in which the options were
// typed.
CliResult ParseCommandLine(const std::vector<std::string>& line) {
    std::vector<bool> fromEquals;
    const std::vector<std::string> args = SplitEquals(line, fromEquals);
    CliResult r;
    CliOptions& o = r.options;
    // An option that changes the game has to be listed here to reach `gameArgs`, and through it a
    // recording and the --replay conflict check. --seed is left out because main hands the seed to
    // the recording separately and the replay check tests it by itself.
    static const char* const kShaping[] = {"--mode",        "--weapon-blue", "--weapon-red", "--arena", "--level",
                                           "--health-bars", "--sword-duel",  "--scene",      "--lang",  "--ads"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value() moves `i` forward, so the option's own position is kept. At the end of the pass,
        // `first` to `i` covers the option and its value: for "--arena 5" at index 3, `first` is
        // 3, `i` is 4, and both words are copied to `gameArgs`.
        const std::size_t first = i;
        // Takes the next word as it stands, even one that starts with a dash, so "--level -5"
        // reaches the range check and gets its message. When no word is left it sets the error and
        // returns false, and the caller must return at once.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Moving `i` here keeps the loop from reading the value again as an option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            // `fullscreen` alone cannot tell --windowed from no option at all, since both leave it
            // false. This flag marks the choice as made, so the last run's window does not replace
            // it.
            o.fullscreenGiven = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
            o.fullscreenGiven = true;
        } else if (a == "--vsync") {
            if (!value(v)) return r;
            if (v != "on" && v != "off") {
                r.error = "--vsync is on or off, not '" + v + "'";
                return r;
            }
            o.vsync = v == "on";
        } else if (a == "--verbose" || a == "--quiet") {
            o.verbosity = a == "--verbose" ? 1 : -1;
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return r;
            int n = 0;
            // The number is parsed before the range is tested, so `n` is compared only after a
            // successful read. Both ends are allowed: 160 and 16384 pass, 159 and 16385 do not.
            if (!ParseNumber(v, n) || n < 160 || n > 16384) {
                r.error = a + " takes a whole number of pixels from 160 to 16384, not '" + v + "'";
                return r;
            }
            (a == "--width" ? o.width : o.height) = n;
            (a == "--width" ? o.widthGiven : o.heightGiven) = true;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // The full unsigned 64-bit range is accepted, and "-1" fails instead of wrapping round
            // to a huge seed.
            std::uint64_t s = 0;
            if (!ParseNumber(v, s)) {
                r.error = "--seed takes a non-negative whole number, not '" + v + "'";
                return r;
            }
            // The seed is optional so that 0 counts as a given seed. main takes one from the clock
            // only when none was set.
            o.seed = s;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long long n = 0;
            // Values below 1 are refused because -1 in `frames` means running until the player
            // quits.
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "--frames takes a positive whole number, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;  // an empty or unknown name is refused with the list of scenes
        } else if (a == "--ads") {
            if (!value(v)) return r;
            // The match is exact and case-sensitive, and it comes before the value is stored, so
            // main passes ParseAdsMode one of these three words or the default.
            if (v != "rewarded" && v != "full" && v != "off") {
                r.error = "--ads is rewarded, full or off, not '" + v + "'";
                return r;
            }
            o.ads = v;
        } else if (a == "--mode") {
            if (!value(v)) return r;
            if (v != "single" && v != "multi" && v != "survival") {
                r.error = "--mode is single, multi or survival, not '" + v + "'";
                return r;
            }
            o.mode = v;
            // Giving the option is enough, even with its default value: "--mode multi" starts a
            // fight, while a line without fight options starts at the splash. main copies this
            // flag to the launch settings and, unless --scene is given, starts at Menu1.
            o.fight = true;
        } else if (a == "--sword-duel") {
            o.swordDuel = true;
            o.fight = true;
        } else if (a == "--health-bars") {
            if (!value(v)) return r;
            if (v != "on" && v != "off") {
                r.error = "--health-bars is on or off, not '" + v + "'";
                return r;
            }
            // This field has three states: on, off and not given. An explicit "off" is therefore
            // passed on to the launch as a choice, not as a missing one.
            o.healthBars = v == "on";
            o.fight = true;
        } else if (a == "--weapon-blue" || a == "--weapon-red" || a == "--arena" || a == "--level") {
            if (!value(v)) return r;
            int n = 0;
            bool weapon = a != "--arena" && a != "--level";
            // The four options share one check and differ only in bounds: weapons 0 to 30, arena 0
            // to 31, level 1 to 9. The error text is built from the same bounds, so "--level 0"
            // answers "--level takes a whole number from 1 to 9, not '0'".
            int lo = a == "--level" ? 1 : 0, hi = weapon ? 30 : a == "--arena" ? 31 : 9;
            if (!ParseNumber(v, n) || n < lo || n > hi) {
                r.error = a + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                          ", not '" + v + "'";
                return r;
            }
            (a == "--weapon-blue"  ? o.weaponBlue
             : a == "--weapon-red" ? o.weaponRed
             : a == "--arena"      ? o.arena
                                   : o.level) = n;
            o.fight = true;
        } else if (a == "--record" || a == "--replay") {
            if (!value(a == "--record" ? o.record : o.replay)) return r;
            // An empty name in these fields means that the option was not given, so "--record="
            // would otherwise be ignored without a word.
            if ((a == "--record" ? o.record : o.replay).empty()) {
                r.error = a + " needs a file name";
                return r;
            }
        } else if (a == "--lang") {
            if (!value(v)) return r;
            // The code becomes part of a file name: letters, digits and dashes only.
            bool ok = !v.empty() && v.size() <= 16 && v.front() != '-';
            // One bad character makes the whole code fail: "zh_TW" falls on its underscore and
            // "../fr" on its dots and slash. Letters outside ASCII fail as well. The ban on a
            // leading dash also catches "--lang --windowed", where the next option was taken as
            // the value.
            for (char c : v)
                ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
            if (!ok) {
                r.error = "--lang takes a language code such as fr or zh-rTW, not '" + v + "'";
                return r;
            }
            // main relies on this check a second time: it parses "--lang" with the system's
            // language and adds the pair to the recorded options only if no error comes back.
            o.lang = v;
        } else {
            // A word split off at '=' gets here when its option did not consume it:
            // "--headless=yes" sets headless, then "yes" arrives with its flag set and the message
            // names the word before it. Index i - 1 exists because a split-off value directly
            // follows its option.
            r.error = fromEquals[i] ? args[i - 1] + " takes no value" : "unknown option '" + a + "'";
            return r;
        }
        // The options that shape the game are kept as given, for a recording.
        if (std::find(std::begin(kShaping), std::end(kShaping), args[first]) != std::end(kShaping))
            o.gameArgs.insert(o.gameArgs.end(), args.begin() + static_cast<std::ptrdiff_t>(first),
                              args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    // Tested after the loop so that either option may come first.
    if (o.headless && !o.screenshot.empty()) {
        r.error = "--screenshot needs a renderer and cannot be used with --headless";
        return r;
    }
    // At most one conflict is reported, in the order record, seed, game options. "--seed 0"
    // counts, since the test is whether a seed was given. `gameArgs` begins with an option name,
    // so "--arena 5 --level 3" gives "drop --arena". Options such as --headless, --width and
    // --frames pass.
    if (!o.replay.empty()) {
        // The replay brings its own game; only how to show it may be chosen.
        if (!o.record.empty())
            r.error = "--replay and --record cannot be used together";
        else if (o.seed)
            r.error = "--replay plays the replay's own seed; drop --seed";
        else if (!o.gameArgs.empty())
            r.error = "--replay plays the replay's own game; drop " + o.gameArgs.front();
    }
    return r;
}

// The defaults repeat the initial values in SimCliResult and the ranges repeat the checks in
// ParseSimCommandLine, so they have to be changed together.
std::string SimUsageText() {
    return "usage: knockabout sim [options]   (--opt value or --opt=value)\n"
           "  --rounds N             rounds to play (default 100)\n"
           "  --blue-level L         blue's computer level 1 to 9 (default 9); 0: blue gets no input\n"
           "  --red-level L          red's computer level 1 to 9 (default 9); 0: red gets no input\n"
           "  --blue-weapon W        weapon 1 to 30 (0: random, the default)\n"
           "  --red-weapon W         weapon 1 to 30 (0: random, the default)\n"
           "  --arena A              arena 0 to 31 (21: random, the default)\n"
           "  --health-bars on|off   decide rounds by life bars too (default on)\n"
           "  --seed S               seed of every random draw (default 1)\n"
           "  --time-limit SECONDS   game time before a round counts as undecided (default 60)\n"
           "  --json                 print one JSON object instead of the summary\n"
           "  --breakdown            also report, per side, the damage each object dealt and the\n"
           "                         power hits completed, per round\n"
           "  --snapshots DIR        write a picture of every tenth step of the first round to DIR\n"
           "  --jobs N               rounds played at once in worker processes (default: one per\n"
           "                         core); the summary is the same for any N\n"
           "  --mode duel|survival   survival: --rounds survival runs, blue at --blue-level\n"
           "  --save-replays DIR     keep every round's replay in DIR (seedS-roundNNNN.replay);\n"
           "                         knockabout --replay FILE plays one again\n"
           "  --save-if WHICH        keep only rounds that are undecided, idle-won (a level-0\n"
           "                         fighter won) or upset (the lower level won); a comma list\n"
           "                         keeps rounds matching any\n";
}

// Takes the words after "sim". Options without a value are handled first and skip to the next
// word; the rest must be in one table, so their value is fetched in a single place. As in
// ParseCommandLine, the first error ends the parse and `error` must be checked before the other
// fields, `help` included.
SimCliResult ParseSimCommandLine(const std::vector<std::string>& line) {
    std::vector<bool> fromEquals;
    const std::vector<std::string> args = SplitEquals(line, fromEquals);
    SimCliResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Looks ahead for a value joined with '=', so "--json=1" is refused at the option itself.
        // In "--json 1" the flag is accepted and "1" is then refused as an unknown option.
        if (i + 1 < args.size() && fromEquals[i + 1] &&
            (a == "--help" || a == "-h" || a == "--json" || a == "--breakdown")) {
            r.error = a + " takes no value";
            return r;
        }
        if (a == "--help" || a == "-h") {
            r.help = true;
            continue;
        }
        if (a == "--json") {
            r.json = true;
            continue;
        }
        if (a == "--breakdown") {
            r.breakdown = true;
            continue;
        }
        // An option with a value needs an entry here as well as a branch in the chain below.
        // Without the entry it is refused before the chain is reached.
        static const char* const kWithValue[] = {"--rounds",     "--blue-level",   "--red-level",   "--blue-weapon",
                                                 "--red-weapon", "--arena",        "--health-bars", "--seed",
                                                 "--snapshots",  "--jobs",         "--mode",        "--runs",
                                                 "--time-limit", "--save-replays", "--save-if"};
        // The name is checked before the value is looked for, so a misspelt last word is reported
        // as unknown and not as lacking a value.
        if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue)) {
            r.error = "unknown option '" + a + "'";
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
            return r;
        }
        const std::string& v = args[++i];
        // Writes to `out` only once the number is read and in range, so a refused value leaves the
        // field at its default. The message uses the current option and value, which lets one
        // lambda serve all the numeric options.
        auto number = [&](int& out, int lo, int hi) {
            int n = 0;
            if (!ParseNumber(v, n) || n < lo || n > hi) {
                r.error = a + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                          ", not '" + v + "'";
                return false;
            }
            out = n;
            return true;
        };
        bool ok = true;
        // --runs is a second name for --rounds, and survival mode uses the same field as its
        // number of runs. --jobs starts at 1 because 0 in that field means not given, which main
        // turns into one job per core.
        if (a == "--rounds" || a == "--runs")
            ok = number(r.rounds, 1, 1000000);
        else if (a == "--blue-level")
            ok = number(r.blueLevel, 0, 9);
        else if (a == "--red-level")
            ok = number(r.redLevel, 0, 9);
        else if (a == "--blue-weapon")
            ok = number(r.blueWeapon, 0, 30);
        else if (a == "--red-weapon")
            ok = number(r.redWeapon, 0, 30);
        else if (a == "--arena")
            ok = number(r.arena, 0, 31);
        else if (a == "--jobs")
            ok = number(r.jobs, 1, 1024);
        else if (a == "--health-bars") {
            if (v != "on" && v != "off") {
                r.error = "--health-bars is on or off, not '" + v + "'";
                return r;
            }
            r.healthBars = v == "on";
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!ParseNumber(v, s)) {
                r.error = "--seed takes a non-negative whole number, not '" + v + "'";
                return r;
            }
            // Unlike the game's seed this one is not optional: without --seed it stays 1, so the
            // simulator does not take a seed from the clock.
            r.seed = s;
        } else if (a == "--mode") {
            if (v != "duel" && v != "survival") {
                r.error = "--mode is duel or survival, not '" + v + "'";
                return r;
            }
            r.survival = v == "survival";
        } else if (a == "--snapshots") {
            r.snapshots = v;
        } else if (a == "--save-replays") {
            // An empty folder name in the field means that no replays are kept, so an empty value
            // is refused here and does not switch the option off.
            if (v.empty()) {
                r.error = "--save-replays needs a folder";
                return r;
            }
            r.saveReplays = v;
        } else if (a == "--save-if") {
            // The filter is parsed only to test the text. The text itself is stored, and main
            // passes it on to KeepSimReplays.
            ReplayFilter f;
            if (!ParseReplayFilter(v, f)) {
                r.error = "--save-if is undecided, idle-won, upset or a comma list of them, not '" + v + "'";
                return r;
            }
            r.saveIf = v;
        } else if (a == "--time-limit") {
            int n = 0;
            ok = number(n, 1, 3600);
            // This runs even when the number was refused, which puts 0 in the field, but the check
            // after the chain then returns with the error set. Whole seconds from 1 to 3600
            // convert to float exactly.
            r.timeLimit = static_cast<float>(n);
        } else {
            // Reached only by a name that is in kWithValue but has no branch above, so a mismatch
            // between the two shows up as an error.
            r.error = "unknown option '" + a + "'";
            return r;
        }
        if (!ok) return r;
    }
    // Both checks wait for the end of the line so that the options may come in any order. They
    // cannot both apply, since this one needs an empty `saveReplays` and the next a filled one, so
    // neither overwrites the other's message.
    if (!r.saveIf.empty() && r.saveReplays.empty()) r.error = "--save-if needs --save-replays DIR";
    if (!r.saveReplays.empty() && r.survival) r.error = "--save-replays keeps duel rounds, not survival runs";
    return r;
}

}  // namespace ka
